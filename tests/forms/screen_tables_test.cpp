// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/grid.h"
#include "forms/key_sets.h"
#include "forms/screen_registry.h"
#include "forms/tables/menu_screens.h"
#include "forms/tables/option_lists.h"
#include "forms_fixture.h"

namespace e7700 {
namespace {

using testing::FormsTest;
using testing::trimmed_row;

// Draws screen tables with draw_screen and reads the characters and attributes back from the
// screen. The menus come from find_screen, while kSampleScreen puts many field types on one screen
// so that each drawing rule can be seen on its own row. Drawing also records the screen's key set
// in the form state, which is what key_ends_page consults when a key arrives. The remaining tests
// check the key sets, the grid expansion and the text cells as plain data.
constexpr int kMenuScreens[] = {0, 1, 2, 5, 12, 24, 27, 31, 38, 41, 45, 48, 57};

class ScreenTablesTest : public FormsTest {
  protected:
    void draw(const ScreenDef& def, TextCells& cells, UnitRules units = {}) {
        draw_screen(console, state, def, cells.buffer(), units);
    }
};

TEST_F(ScreenTablesTest, MainMenuShowsFrameItemsEntryAndHelpOnlyStrip) {
    const ScreenDef& def = *find_screen(0);
    // A menu keeps no text of its own in cells, but draw needs a buffer that fits the def.
    TextCells none(def);
    draw(def, none);
    EXPECT_EQ(text(1, 1, 9), "Main Menu");
    const std::string_view status = link_state_text(LinkState::off_line);
    EXPECT_EQ(text(55, 1, static_cast<int>(status.size())), status);
    EXPECT_EQ(screen.cell(10, 4).ch, 0xDA);
    EXPECT_EQ(screen.cell(70, 14).ch, 0xD9);
    EXPECT_EQ(text(36, 6, 9), "Marovelle");
    EXPECT_EQ(text(22, 10, 37), "Operating & Maintenance Tool  Ver1.00");
    EXPECT_EQ(text(24, 16, 33), "1.System Data Programming (BATCH)");
    EXPECT_EQ(text(24, 21, 6), "6.Quit");
    // The text starts at column 26 and the opening bracket is its twentieth character, at column
    // 45, which puts the entry at 46.
    EXPECT_EQ(text(26, 22, 22), "Select the number: [ ]");
    EXPECT_EQ(def.fields[0].entry_column, 46);
    EXPECT_EQ(trimmed_row(screen, 25),
              "1         2         3         4 HELP    5         6         7         8");
    EXPECT_EQ(state.current_key_set, key_set_id::main_menu);
}

TEST_F(ScreenTablesTest, EveryMenuIsOneStaticListWithItsEntryInsideTheBrackets) {
    for (int number : kMenuScreens) {
        SCOPED_TRACE(number);
        const ScreenDef* def = find_screen(number);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->number, number);
        ASSERT_EQ(def->fields.size(), 1u);
        const FieldDef& f = def->fields[0];
        EXPECT_EQ(f.type, FieldType::static_list);
        EXPECT_EQ(f.count, f.options.size());
        EXPECT_EQ(f.minimum, 1);
        EXPECT_EQ(f.charset, "0123456789");
        EXPECT_EQ(f.width, (number == 12 || number == 48) ? 2 : 1);
        TextCells none(*def);
        draw(*def, none);
        // The brackets stand directly before and after the entry, so a two-digit entry at column c
        // has its closing one at c + 2.
        EXPECT_EQ(screen.cell(f.entry_column - 1, f.entry_row).ch, '[');
        EXPECT_EQ(screen.cell(f.entry_column + f.width, f.entry_row).ch, ']');
        EXPECT_EQ(text(f.entry_column, f.entry_row, f.width), std::string(f.width, ' '));
        // Items numbered 1..count, each on its own row inside the work area.
        for (int i = 0; i < f.count; ++i) {
            const Place at = option_place(f, i);
            EXPECT_GE(at.row, 3);
            // The entry row itself is excluded, so no item can be drawn over the prompt.
            EXPECT_LT(at.row, f.entry_row);
            // The last character stands at column + length - 1, which may be at most column 80.
            EXPECT_LE(at.column + static_cast<int>(f.options[i].size()) - 1, 80);
            const std::string shown =
                text(at.column, at.row, static_cast<int>(f.options[i].size()));
            EXPECT_EQ(shown, f.options[i]);
            // stoi stops at the full stop, so 6.Quit gives 6, which must be one more than the
            // zero-based option index.
            EXPECT_EQ(std::stoi(shown), i + 1);
        }
        EXPECT_EQ(state.current_key_set, def->key_set);
    }
}

TEST_F(ScreenTablesTest, MenuKeySetsAndHelp) {
    struct Case {
        int screen;
        std::uint8_t key_set;
        std::uint8_t help_page, help_item;
    };
    // Each row is screen, key set, help page and help item; screens 45, 48 and 57 use key set 17
    // where the other submenus use 1.
    const Case cases[] = {{0, 0, 0, 1},   {1, 1, 1, 1},   {2, 1, 1, 1},    {5, 1, 1, 2},
                          {12, 1, 1, 3},  {24, 1, 1, 4},  {27, 1, 1, 5},   {31, 1, 1, 6},
                          {38, 1, 38, 1}, {41, 1, 41, 1}, {45, 17, 99, 0}, {48, 17, 99, 0},
                          {57, 17, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const ScreenDef& def = *find_screen(c.screen);
        EXPECT_EQ(def.key_set, c.key_set);
        EXPECT_EQ(def.fields[0].help_page, c.help_page);
        EXPECT_EQ(def.fields[0].help_item, c.help_item);
    }
}

TEST_F(ScreenTablesTest, NumbersOutsideTheListAreAbsent) {
    // The numbers just outside the list give a null pointer, not a read past the table, so callers
    // can test the result.
    EXPECT_EQ(find_screen(-1), nullptr);
    EXPECT_EQ(find_screen(66), nullptr);
}

TEST_F(ScreenTablesTest, TestMenuConfigurationFrameCrossesWhereItsLinesMeet) {
    const ScreenDef& def = *find_screen(57);
    TextCells none(def);
    draw(def, none);
    EXPECT_EQ(screen.cell(64, 3).ch, 0xDA);
    EXPECT_EQ(screen.cell(80, 16).ch, 0xD9);
    EXPECT_EQ(screen.cell(72, 5).ch, 0xC2);  // the vertical line starts on the horizontal one
    EXPECT_EQ(screen.cell(64, 5).ch, 0xC3);
    EXPECT_EQ(screen.cell(72, 10).ch, 0xB3);
    EXPECT_EQ(text(65, 4, 13), "Configuration");
    // The strip gives each key ten columns, so offset 70 is where the eighth label begins.
    EXPECT_EQ(trimmed_row(screen, 25).substr(70), "8 EXIT");
}

TEST(KeySets, KeysEndThePageOnlyInTheirSet) {
    struct Case {
        std::uint8_t key_set;
        KeyCode key;
        bool ends;
    };
    const Case cases[] = {
        {5, KEY_F1, true},      {2, KEY_F1, false},     {2, KEY_PGUP, true},
        {2, KEY_PGDN, true},    {3, KEY_F5, false},     {9, KEY_SHIFT_F7, true},
        {9, KEY_ALT_F7, true},  {9, KEY_F6, false},     {13, KEY_SHIFT_F5, true},
        {13, KEY_ALT_F1, true}, {13, KEY_PGDN, false},  {14, KEY_PGDN, true},
        {0, KEY_F4, true},      {0, KEY_F8, false},     {1, KEY_F8, true},
        {11, KEY_F9, false},    {11, KEY_ENTER, false}, {11, KEY_HIDDEN_SEQUENCE, false},
        {16, KEY_F8, false},    {17, KEY_F8, true},     {11, KEY_CTRL_HOME, false},
        {11, 0x0042, false},  // a character key whose low byte is set never ends a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.key_set) << " " << std::hex << c.key);
        // Only the key set number is filled in, which shows that the decision needs no screen or
        // field.
        FormState state;
        state.current_key_set = c.key_set;
        EXPECT_EQ(key_ends_page(state, c.key), c.ends);
    }
}

TEST(KeySets, StripLabelsAreSevenCharacters) {
    // Equal lengths keep the eight labels aligned in their ten-column slots; shorter words are
    // padded with blanks.
    for (const KeySet& set : key_sets)
        for (std::string_view label : set.strip) EXPECT_EQ(label.size(), 7u) << label;
    EXPECT_EQ(key_sets[5].strip[0], "JACK   ");
    EXPECT_EQ(key_sets[9].strip[6], "CONNECT");
}

// A screen with every field type, to check the drawing rules.
constexpr FieldDef kSample[] = {
    {.count = 1,
     .type = FieldType::bracketed_entry,
     .entry_column = 10,
     .entry_row = 4,
     .width = 4},
    {.count = 1, .type = FieldType::plain_entry, .entry_column = 20, .entry_row = 4, .width = 3},
    {.count = 4,
     .type = FieldType::selecting,
     .option_column = 10,
     .option_row = 6,
     .step_column = 5,
     .width = 4,
     .option_stride = 4,
     .options = options::seconds_1_5_to_4_5},
    {.type = FieldType::selecting_unless_slave_only,
     .option_column = 10,
     .option_row = 7,
     .width = 2,
     .option_stride = 8,
     .options = options::disable_enable},
    {.type = FieldType::option_number_per_unit,
     .option_column = 10,
     .option_row = 8,
     .width = 2,
     .option_stride = 10,
     .options = options::disable_ext},
    {.type = FieldType::time_of_day,
     .option_column = 10,
     .option_row = 9,
     .width = 2,
     .option_stride = 10,
     .options = options::disable_time},
    {.type = FieldType::flexible_key,
     .option_column = 10,
     .option_row = 10,
     .width = 11,
     .option_stride = 19,
     .options = options::flexible_key_kinds},
    {.type = FieldType::placeholder, .option_column = 10, .option_row = 11},
    {.type = static_cast<FieldType>(16), .option_column = 10, .option_row = 12},
    {.type = FieldType::hour,
     .option_column = 10,
     .option_row = 13,
     .width = 2,
     .option_stride = 11,
     .options = options::disable_hour},
    {.type = FieldType::option_jack,
     .option_column = 10,
     .option_row = 14,
     .width = 2,
     .option_stride = 9,
     .options = options::disable_jack},
};
// The frame runs from column 5, row 3 to column 60, row 16. The horizontal line on row 5 reaches
// both sides and the vertical one in column 30 reaches top and bottom, so they meet the frame and
// cross each other at 30, 5.
constexpr ScreenItem kSampleItems[] = {
    item::box(5, 3),        item::corner(60, 16), item::hline(5, 5, 60),
    item::vline(30, 3, 16), item::fields(),       item::reverse(40, 20, "REV"),
};
// key_set and the index used for strip have to name the same set, or the labels shown would not
// match the keys that work.
constexpr ScreenDef kSampleScreen{.number = 3,
                                  .items = kSampleItems,
                                  .fields = kSample,
                                  .key_set = 5,
                                  .strip = key_sets[5].strip,
                                  .cell_stride = 22};

class SampleScreenTest : public ScreenTablesTest {
  protected:
    TextCells cells{kSampleScreen};
    void fill() {
        // Text i belongs to field i of kSample, so both lists must be changed together. The x and
        // y go to the placeholder and the unknown type, where they must not appear on the screen.
        const char* texts[] = {"12",      "ab", "2", "1",      "1/0123", "1/07:30/1",
                               "00/3/05", "x",  "y", "1/11/0", "1/12"};
        for (std::size_t i = 0; i < std::size(texts); ++i) cells.set(i, texts[i]);
    }
};

TEST_F(SampleScreenTest, FieldsAreDrawnByType) {
    fill();
    draw(kSampleScreen, cells);
    EXPECT_EQ(text(9, 4, 6), "[12  ]");
    EXPECT_EQ(text(20, 4, 3), "ab ");
    // The step is 5 columns, so index 2 puts 3.5 ten columns to the right of the first position.
    EXPECT_EQ(text(10, 6, 16), "          3.5   ");  // index 2 stands two steps on
    EXPECT_EQ(text(10, 7, 7), "Enable ");
    EXPECT_EQ(text(10, 8, 9), "EXT[0123]");
    // The cell 1/07:30/1 reads as option 1, the time, then 1 for PM; the hour cell 1/11/0 ends in
    // 0 and shows AM.
    EXPECT_EQ(text(10, 9, 10), " 07:30 PM ");
    // The cell 00/3/05 is kind 00, tone 3 and number 05; the number is shown before the tone.
    EXPECT_EQ(text(10, 10, 18), "S-CO[05]:TONE[3]  ");
    EXPECT_EQ(text(6, 11, 20), std::string(20, ' '));  // placeholder and non-field draw nothing
    EXPECT_EQ(text(6, 12, 20), std::string(20, ' '));
    EXPECT_EQ(text(10, 13, 10), "[11]:00 AM");
    EXPECT_EQ(text(10, 14, 8), "Jack[12]");
    EXPECT_EQ(attr_at(40, 20), attr::reverse);
    EXPECT_EQ(screen.cell(5, 5).ch, 0xC3);  // a line meeting the frame makes a tee
    EXPECT_EQ(screen.cell(30, 3).ch, 0xC2);
    EXPECT_EQ(screen.cell(30, 5).ch, 0xC5);  // lines crossing make a cross
    EXPECT_EQ(state.current_key_set, 5);
    EXPECT_EQ(text(3, 25, 7), "JACK   ");
}

TEST_F(SampleScreenTest, ConditionalFieldsShowDashesByUnitRules) {
    fill();
    draw(kSampleScreen, cells, {SystemConfiguration::slave_only, Unit::slave});
    EXPECT_EQ(text(10, 7, 8), "------- ");
    EXPECT_EQ(text(10, 8, 9), "EXT[0123]");  // the slave rows of a slave-only system
    // The same screen is drawn again without clearing it first, so the new text has to replace the
    // dashes of the previous drawing.
    draw(kSampleScreen, cells, {SystemConfiguration::master_only, Unit::slave});
    EXPECT_EQ(text(10, 7, 7), "Enable ");
    // The dashes fill the stride less one column: nine for a stride of 10, seven for the stride of
    // 8 above.
    EXPECT_EQ(text(10, 8, 10), "--------- ");
    draw(kSampleScreen, cells, {SystemConfiguration::both, Unit::slave});
    EXPECT_EQ(text(10, 8, 9), "EXT[0123]");
}

TEST_F(SampleScreenTest, FlexibleKeyKindsShowTheirSubFields) {
    struct Case {
        const char* cell;
        const char* shown;
    };
    // A cell holds the two-digit kind, the tone and the number, separated by slashes. 07/5/3
    // therefore shows CO 3 with tone 5, while 08/2/ has no number and leaves that part blank.
    const Case cases[] = {
        {"01/ /1234", "DSS     :EXT[1234]"}, {"02/ /12*#P", "[12*#P           ]"},
        {"07/5/3", "G-CO[3] :TONE[5]  "},    {"08/2/", "L-CO    :TONE[2]  "},
        {"09/ /", "CONF              "},     {"10/ /0042", "VTR     :EXT[0042]"},
        {"11/ /", "                  "},  // no such kind: nothing is drawn
    };
    for (const Case& c : cases) {
        // Index 6 is the flexible key field of kSample; the other cells stay empty here.
        cells.set(6, c.cell);
        draw(kSampleScreen, cells);
        EXPECT_EQ(text(10, 10, 18), c.shown) << c.cell;
    }
}

}  // namespace
}  // namespace e7700

namespace e7700 {
namespace {

constexpr std::array<FieldDef, 2> kLine = {{
    {.type = FieldType::bracketed_entry, .entry_column = 5, .entry_row = 4, .width = 2},
    {.type = FieldType::selecting, .option_column = 12, .option_row = 4, .width = 2},
}};
// Three lines of two fields, each line two rows lower and one column further right than the one
// before.
constexpr auto kGrid = grid_fields<3, 2>(kLine, 2, 1);
static_assert(kGrid.size() == 6);

TEST(GridFields, LinesAreCopiesMovedByTheirStep) {
    EXPECT_EQ(kGrid[0].entry_row, 4);
    EXPECT_EQ(kGrid[2].entry_row, 6);
    EXPECT_EQ(kGrid[2].entry_column, 6);
    // Index 5 is the second field of the third line: row 4 + 2 * 2 = 8 and column 12 + 2 * 1 = 14.
    EXPECT_EQ(kGrid[5].option_row, 8);
    EXPECT_EQ(kGrid[5].option_column, 14);
    EXPECT_EQ(kGrid[5].entry_row, 0);  // a selecting field has no entry position to move
    EXPECT_EQ(kGrid[3].type, FieldType::selecting);
}

// Fewer texts than the six fields; cells without one start empty.
constexpr std::string_view kInitialTexts[] = {"12", "1"};
constexpr ScreenDef kWithInitialTexts{
    .fields = kGrid, .cell_stride = 4, .initial_cells = kInitialTexts};

TEST(TextCellsTest, StartWithTheScreensInitialTextsAndCutToTheStride) {
    TextCells cells(kWithInitialTexts);
    EXPECT_EQ(cells.text(0), "12");
    EXPECT_EQ(cells.text(1), "1");
    EXPECT_EQ(cells.text(2), "");
    cells.set(3, "toolong");
    // A stride of 4 leaves three characters and the terminator.
    EXPECT_EQ(cells.text(3), "too");
    // Six cells are numbered 0 to 5, so asking for cell 6 gives an empty span, not memory behind
    // the buffer.
    EXPECT_TRUE(cell(cells.buffer(), 6).empty());
    EXPECT_EQ(cell_index(cells[1]), 1);
    // The index is stored as decimal text, so 14 takes two characters and still fits the stride.
    set_cell_index(cells[1], 14);
    EXPECT_EQ(cells.text(1), "14");
    // An index past the last field gives a definition of type none, so callers need no range check
    // before reading the type.
    EXPECT_EQ(field_def(kWithInitialTexts, 9).type, FieldType::none);
}

}  // namespace
}  // namespace e7700
