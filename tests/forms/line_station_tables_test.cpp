// SPDX-License-Identifier: MIT
// The tables of CO Line Groups and Station Setting 1-3: grids, key sets and strides, where the
// fields stand with their help items, and the screens drawn from cells as the layouts give
// them.
#include <gtest/gtest.h>

#include <string>

#include "forms/draw_screen.h"
#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/co_line_groups.h"
#include "forms/tables/station_setting_1.h"
#include "forms/tables/station_setting_2.h"
#include "forms/tables/station_setting_3.h"
#include "forms/text_cells.h"
#include "forms_fixture.h"
#include "support/screen_tables.h"
#include "support/screen_text.h"

namespace e7700 {
namespace {

using testing::FormsTest;
using testing::trimmed_row;

// Checks the table data itself; no screen is drawn here. Field counts and strides are fixed
// numbers, so a field added to or dropped from a row shows up at once.
TEST(LineStationTables, GridsKeySetsAndStrides) {
    struct Case {
        int screen;
        std::uint8_t key_set;
        std::size_t fields;
        // One stride serves every field of a screen, so it has to leave room for the widest value,
        // not just the common one.
        std::uint16_t stride;
    };
    // The counts are rows times fields per row: 8 x 9 = 72, 16 x 12 = 192, 16 x 18 = 288 and 16 x
    // 48 = 768.
    const Case cases[] = {
        {4, key_set_id::copy_form, 72, 7},
        {6, key_set_id::paged_form, 192, 11},
        {7, key_set_id::paged_form, 288, 18},
        {8, key_set_id::paged_form, 768, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const ScreenDef* def = testing::find_table(c.screen);
        // Stops the whole test when a number has no table, because the lines below dereference the
        // pointer. The screens later in the list then go unchecked.
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->key_set, c.key_set);
        EXPECT_EQ(def->fields.size(), c.fields);
        EXPECT_EQ(def->cell_stride, c.stride);
        // Each field needs its own starting value, so the two lists must grow together.
        EXPECT_EQ(def->initial_cells.size(), c.fields);
    }
}

// Every field of the first row (and the XDP row below it) of each screen: type, place, help.
TEST(LineStationTables, FieldsOfARow) {
    struct Case {
        const ScreenDef& screen;
        // Zero-based and counted row by row across the screen: field 12 of Station Setting 1, with
        // 12 fields a row, is the first field of the second row.
        int field;
        FieldType type;
        int column;  // entry column of typed fields, option column of the others
        int row;
        int help_item;
        std::string_view prompt;
    };
    const auto t = FieldType::bracketed_entry, s = FieldType::selecting;
    // Besides the first row, each screen's last field is listed to prove the row arithmetic. Field
    // 767 of Station Setting 3 is 15 x 48 + 47, the last field of the sixteenth row, so it stands
    // on row 7 + 15 = 22. Neighbours on both sides of a gap are listed too: fields 11 and 12 stand
    // in columns 29 and 31.
    const Case cases[] = {
        {co_line_groups_screen, 0, FieldType::option_number, 10, 8, 1, prompt::select},
        {co_line_groups_screen, 1, FieldType::option_number, 20, 8, 1, prompt::select},
        {co_line_groups_screen, 2, s, 31, 8, 2, prompt::select},
        {co_line_groups_screen, 3, s, 40, 8, 3, prompt::select},
        {co_line_groups_screen, 4, s, 48, 8, 4, prompt::select},
        {co_line_groups_screen, 5, t, 55, 8, 5, prompt::numeric},
        {co_line_groups_screen, 8, t, 70, 8, 5, prompt::numeric},
        {co_line_groups_screen, 71, t, 70, 15, 5, prompt::numeric},
        {station_setting_1_screen, 0, t, 22, 7, 1, prompt::numeric},
        {station_setting_1_screen, 1, t, 30, 7, 2, prompt::alphanumeric},
        {station_setting_1_screen, 2, s, 43, 7, 3, prompt::select},
        {station_setting_1_screen, 3, t, 47, 7, 4, prompt::numeric},
        {station_setting_1_screen, 4, s, 51, 7, 5, prompt::select},
        {station_setting_1_screen, 11, s, 66, 7, 5, prompt::select},
        {station_setting_1_screen, 12, t, 22, 8, 1, prompt::numeric},
        {station_setting_1_screen, 15, t, 47, 8, 4, prompt::numeric},
        {station_setting_1_screen, 191, s, 66, 22, 5, prompt::select},
        {station_setting_2_screen, 0, t, 22, 7, 1, prompt::numeric},
        {station_setting_2_screen, 1, s, 26, 7, 2, prompt::select},
        {station_setting_2_screen, 8, s, 40, 7, 2, prompt::select},
        {station_setting_2_screen, 9, s, 43, 7, 2, prompt::select},
        {station_setting_2_screen, 16, s, 57, 7, 2, prompt::select},
        {station_setting_2_screen, 17, t, 61, 7, 3, prompt::numeric},
        {station_setting_2_screen, 287, t, 61, 22, 3, prompt::numeric},
        {station_setting_3_screen, 0, s, 18, 7, 1, prompt::select},
        {station_setting_3_screen, 11, s, 29, 7, 1, prompt::select},
        {station_setting_3_screen, 12, s, 31, 7, 1, prompt::select},
        {station_setting_3_screen, 23, s, 42, 7, 1, prompt::select},
        {station_setting_3_screen, 24, s, 45, 7, 1, prompt::select},
        {station_setting_3_screen, 47, s, 69, 7, 1, prompt::select},
        {station_setting_3_screen, 767, s, 69, 22, 1, prompt::select},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.screen.number) << " field " << c.field);
        const FieldDef& f = field_def(c.screen, static_cast<std::size_t>(c.field));
        EXPECT_EQ(f.type, c.type);
        // Only bracketed entries are looked up by their entry position. An option_number field
        // also has a typed part, but it is checked by its option column: field 0 of CO Line Groups
        // has 10, where EXT begins.
        const bool typed = c.type == FieldType::bracketed_entry;
        EXPECT_EQ(typed ? f.entry_column : f.option_column, c.column);
        EXPECT_EQ(typed ? f.entry_row : f.option_row, c.row);
        // The help page id is the screen's own number, so renumbering a screen means renumbering
        // its help as well.
        EXPECT_EQ(f.help_page, c.screen.number);
        EXPECT_EQ(f.help_item, c.help_item);
        EXPECT_EQ(f.prompt, c.prompt);
    }
    // The XDP column of every XDP row is a placeholder the cursor passes over.
    for (int row = 1; row < station_layout::lines; row += 2)
        EXPECT_EQ(station_setting_1_screen.fields[station_1_field(row, Station1Column::xdp)].type,
                  FieldType::placeholder);
}

// Adds a short way to draw a table with chosen cell values on the fake terminal; the tests then
// compare whole screen rows.
class LineStationScreens : public FormsTest {
  protected:
    void draw(const ScreenDef& def, TextCells& cells) {
        draw_screen(console, state, def, cells.buffer(), {});
    }
};

TEST_F(LineStationScreens, CoLineGroupsShowsItsHeadingsAndARowOfValues) {
    TextCells cells(co_line_groups_screen);
    // For the first two fields the digit before the slash picks the option and the rest is the
    // typed text: "1/100 " draws EXT[100 ], while "0/    " draws Disable. In the next three the
    // digit alone picks it, so "3" gives a flash time of 112.
    const char* row[] = {"1/100 ", "0/    ", "3", "1", "1", "9 ", "81", "0*", "  "};
    // Fills only the first group's row. The other rows keep their starting values, which the check
    // of row 15 relies on.
    for (int c = 0; c < 9; ++c) cells.set(static_cast<std::size_t>(c), row[c]);
    draw(co_line_groups_screen, cells);
    EXPECT_EQ(trimmed_row(screen, 1).substr(0, 20), "CO Line Groups (TRG)");
    // Leading blanks stay in the compared text, so these strings pin the columns of the headings
    // as well as their words.
    EXPECT_EQ(trimmed_row(screen, 4),
              "       T       Intercept      Flash   Pause    DSC        PBX Access");
    EXPECT_EQ(trimmed_row(screen, 5), "       R        EXT No        Time    Time    Time");
    EXPECT_EQ(trimmed_row(screen, 6),
              "       G    Day      Night    (msec)  (sec)   (sec)    1    2    3    4");
    EXPECT_EQ(trimmed_row(screen, 8),
              "         EXT[100 ]  Disable    112     2.5     4.0   [9 ] [81] [0*] [  ]");
    EXPECT_EQ(trimmed_row(screen, 15),
              "          Disable   Disable     NO     1.5     1.5   [  ] [  ] [  ] [  ]");
    // Drawing also makes the table's key set the current one in the form state.
    EXPECT_EQ(state.current_key_set, key_set_id::copy_form);
}

TEST_F(LineStationScreens, StationSetting1ShowsDashesOnTheXdpRows) {
    TextCells cells(station_setting_1_screen);
    // After the extension, name, XDP and group values come four day and four night doorphone
    // flags: 1 0 0 1 draws Y N N Y and 0 1 0 0 draws N Y N N.
    const char* dpt[] = {"100 ", "RECEPTION", "1", "2", "1", "0", "0", "1", "0", "1", "0", "0"};
    for (int c = 0; c < 12; ++c) cells.set(static_cast<std::size_t>(c), dpt[c]);
    draw(station_setting_1_screen, cells);
    EXPECT_EQ(trimmed_row(screen, 3),
              "              Jack   EXT        Name      X   E       Doorphone");
    EXPECT_EQ(trimmed_row(screen, 4), std::string(42, ' ') + "D   X     Day     Night");
    EXPECT_EQ(trimmed_row(screen, 5), std::string(42, ' ') + "P   G   1 2 3 4  1 2 3 4");
    EXPECT_EQ(trimmed_row(screen, 7),
              "                    [100 ]  [RECEPTION ]  Y  [2]  Y N N Y  N Y N N");
    EXPECT_EQ(trimmed_row(screen, 8),
              "                    [    ]  [          ]  -  [1]  N N N N  N N N N");
    // Row 22 is the last line and an XDP row, so its column 43 holds the dash instead of Y or N.
    EXPECT_EQ(text(43, 22, 1), "-");
    // Key labels are ten columns apart, so key 6 starts at offset 50. A row trimmed shorter than
    // that makes substr throw rather than fail the comparison.
    EXPECT_EQ(trimmed_row(screen, 25).substr(50, 8), "6 N-PAGE");
}

TEST_F(LineStationScreens, StationSetting2And3ShowTheirHeadingsAndRows) {
    TextCells s2(station_setting_2_screen);
    s2.set(0, "3");
    // Runs through all six options and wraps: 0 to 5 draw D, 0, 1, 3, 6 and N, then 0 and 1 repeat
    // as D and 0. The night fields, 9 to 16, are left alone and draw D.
    for (int t = 0; t < 8; ++t) s2.set(static_cast<std::size_t>(1 + t), std::to_string(t % 6));
    s2.set(17, "1234*#P         ");
    draw(station_setting_2_screen, s2);
    EXPECT_EQ(trimmed_row(screen, 3),
              "              Jack   C             DIL 1:N                    Mailbox");
    EXPECT_EQ(trimmed_row(screen, 4),
              "                     O       Day              Night              ID");
    EXPECT_EQ(trimmed_row(screen, 5), "                     S   1 2 3 4 5 6 7 8  1 2 3 4 5 6 7 8");
    EXPECT_EQ(trimmed_row(screen, 7),
              "                    [3]  D 0 1 3 6 N D 0  D D D D D D D D  [1234*#P         ]");

    TextCells s3(station_setting_3_screen);
    // Marks both ends of each day block of twelve, so a field shifted across the gap between the
    // blocks would show. Field 24, set next, is the first night field.
    for (int line : {0, 11, 12, 23}) s3.set(static_cast<std::size_t>(line), "1");
    s3.set(24, "1");
    // Draws over the previous screen without clearing it here; the exact row checks below fail if
    // any of its text, such as the mailbox column, is left behind.
    draw(station_setting_3_screen, s3);
    EXPECT_EQ(trimmed_row(screen, 3), "           Jack                        CO line OG");
    EXPECT_EQ(trimmed_row(screen, 4),
              "                            Day                       Night");
    EXPECT_EQ(trimmed_row(screen, 5),
              "                 000000000111 111111122222  000000000111 111111122222");
    EXPECT_EQ(trimmed_row(screen, 6),
              "                 123456789012 345678901234  123456789012 345678901234");
    EXPECT_EQ(trimmed_row(screen, 7),
              "                 YNNNNNNNNNNY YNNNNNNNNNNY  YNNNNNNNNNNN NNNNNNNNNNNN");
}

}  // namespace
}  // namespace e7700
