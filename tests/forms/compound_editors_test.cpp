// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/compound_editors.h"
#include "forms/draw_screen.h"
#include "forms/tables/option_lists.h"
#include "forms/text_cells.h"
#include "forms_fixture.h"

namespace e7700 {
namespace {

using testing::FormsTest;
using testing::ScriptExhausted;

// Plays scripted keys into the editors of fields made of several parts: an option with a number, a
// time, an hour and a flexible key. Each test fills one text cell, queues its keys and calls the
// editor, which changes the cell in place and returns the key that ended it. Cell, returned key
// and screen are then checked. Where the state in the middle of an edit matters, the script runs
// dry on purpose and the test looks at the last frame shown.
KeyCode k(char c) {
    return ascii_key(static_cast<unsigned char>(c));
}

// Its cell is the option digit, a slash and a number of four places, as in "1/4200". The stride of
// 10 is the nine characters of "EXT[4200]" and one blank.
constexpr FieldDef kExtField{.type = FieldType::option_number,
                             .option_column = 10,
                             .option_row = 6,
                             .width = 2,
                             .option_stride = 10,
                             .options = options::disable_ext,
                             .help_page = 4,
                             .help_item = 4};
// The same cell form with a number of two places: "1/33" shows Jack[33], eight characters and so a
// stride of 9.
constexpr FieldDef kJackField{.type = FieldType::option_jack,
                              .option_column = 10,
                              .option_row = 6,
                              .width = 2,
                              .option_stride = 9,
                              .options = options::disable_jack};
// In a cell such as "1/11:15/0" position 0 switches the time on, 2 and 5 start the hours and
// minutes, and 8 is 0 for AM or 1 for PM.
constexpr FieldDef kTimeField{.type = FieldType::time_of_day,
                              .option_column = 10,
                              .option_row = 6,
                              .width = 2,
                              .option_stride = 10,
                              .options = options::disable_time};
// The minutes are missing from this cell, so AM/PM stands at position 5: "1/09/1" is 9 PM.
constexpr FieldDef kHourField{.type = FieldType::hour,
                              .option_column = 10,
                              .option_row = 6,
                              .width = 2,
                              .option_stride = 11,
                              .options = options::disable_hour};
// The cell starts with a kind of two digits, here 00 to 10. Position 3 holds the tone and position
// 5 starts the line, number or dial string. The width counts the kinds.
constexpr FieldDef kKeyField{.type = FieldType::flexible_key,
                             .option_column = 10,
                             .option_row = 6,
                             .width = 11,
                             .option_stride = 19,
                             .options = options::flexible_key_kinds};

// One cell serves all field types, so it is sized for the longest text, a dial string of 16 places
// after the five characters in front. The shown helpers read the last frame given to the terminal,
// while text and attr_at look at the screen in memory.
class CompoundTest : public FormsTest {
  protected:
    TextCells cells{1, 22};
    std::span<char> cell() { return cells[0]; }
    char at(std::size_t i) { return cells[0][i]; }
    std::string part(std::size_t pos, std::size_t n) { return std::string(&cells[0][pos], n); }
    // Columns and rows count from 1 in a flat array of 80 per row: column 10 of row 6 is index
    // 409.
    const Cell& shown(int column, int row) { return terminal.shown()[(row - 1) * 80 + column - 1]; }
    std::string shown_text(int column, int row, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(shown(column + i, row).ch);
        return s;
    }
};

TEST_F(CompoundTest, OptionNumberSpaceShowsTheNumberWithTheCursorInIt) {
    cells.set(0, "0/1234");
    keys(KEY_SPACE);
    // Space switches from Disable to EXT and opens the number. The exception then leaves the
    // editor in the middle of the edit, before it can tidy up the screen.
    EXPECT_THROW(edit_option_number(console, state, kExtField, cell()), ScriptExhausted);
    EXPECT_EQ(shown_text(10, 6, 9), "EXT[1234]");
    // The first digit stands after the four characters of "EXT[", so the cursor is in column 10 +
    // 4.
    EXPECT_EQ(terminal.shown_cursor().column, 14);
    EXPECT_TRUE(terminal.shown_cursor().visible());
    EXPECT_EQ(shown(10, 6).attr, attr::reverse);  // the label "EXT" while the number is edited
    EXPECT_EQ(shown(12, 6).attr, attr::reverse);
    EXPECT_EQ(shown(13, 6).attr, attr::normal);
    EXPECT_EQ(shown_text(1, 24, 18), "Enter numeric code");
}

// Each case runs one edit from a starting cell to the key that ends it. The expected key matters
// as much as the cell, since the caller gets it back to act on.
TEST_F(CompoundTest, OptionNumberToggleTypeAndLeave) {
    struct Case {
        const char* name;
        FieldDef field;
        const char* cell;
        std::vector<KeyCode> keys;
        KeyCode result;
        const char* after;
        const char* shown;
    };
    // Typed digits replace those in place, so 4 and 2 turn 0000 into 4200. A number hidden by
    // Disable stays in the cell and returns with the next Space, which is why toggling twice
    // leaves the cell as it was.
    const Case cases[] = {
        {"space twice is disabled again",
         kExtField,
         "0/1234",
         {KEY_SPACE, KEY_SPACE, KEY_ENTER},
         KEY_ENTER,
         "0/1234",
         " Disable "},
        {"digits typed into the number",
         kExtField,
         "1/0000",
         {k('4'), k('2'), KEY_ENTER},
         KEY_ENTER,
         "1/4200",
         "EXT[4200]"},
        {"backspace at the number's start disables",
         kExtField,
         "1/0000",
         {KEY_BS, KEY_TAB},
         KEY_TAB,
         "0/0000",
         " Disable "},
        {"alt+f7 is ignored by type 5",
         kExtField,
         "0/0000",
         {KEY_ALT_F7, KEY_F2},
         KEY_F2,
         "0/0000",
         " Disable "},
        // The cell as it was: the page counts as unchanged (it is compared with its fill).
        {"space twice toggles back",
         kExtField,
         "0/0000",
         {KEY_SPACE, KEY_SPACE, KEY_ENTER},
         KEY_ENTER,
         "0/0000",
         " Disable "},
        {"down ends type 5", kExtField, "0/0000", {KEY_DOWN}, KEY_DOWN, "0/0000", " Disable "},
        {"esc is ignored", kExtField, "1/0000", {KEY_ESC, KEY_F5}, KEY_F5, "1/0000", "EXT[0000]"},
        {"right past the number ends",
         kExtField,
         "1/12",
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         KEY_RIGHT,
         "1/12  ",  // the number is put back in its four places
         "EXT[12  ]"},
        {"jack form takes two digits",
         kJackField,
         "0/00",
         {KEY_SPACE, k('3'), k('3'), k('3'), KEY_ENTER},
         KEY_ENTER,
         "1/33",
         "Jack[33]"},
        {"alt+f7 ends type 9", kJackField, "0/00", {KEY_ALT_F7}, KEY_ALT_F7, "0/00", "Disable "},
        // An empty cell holds a word of no form the field shows: blank until a choice.
        {"an empty cell passed through stays empty",
         kExtField,
         "",
         {KEY_ENTER},
         KEY_ENTER,
         "",
         "         "},
        {"space on an empty cell chooses Disable",
         kExtField,
         "",
         {KEY_SPACE, KEY_ENTER},
         KEY_ENTER,
         "0/    ",
         " Disable "},
        {"backspace on an empty cell chooses EXT with its number blank",
         kExtField,
         "",
         {KEY_BS, k('1'), k('0'), k('1'), KEY_ENTER},
         KEY_ENTER,
         "1/101 ",
         "EXT[101 ]"},
        {"an empty jack cell stays empty", kJackField, "", {KEY_TAB}, KEY_TAB, "", "        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cells.set(0, c.cell);
        for (KeyCode key : c.keys) terminal.type(key);
        // The field is drawn before the edit, so that a case which changes nothing still has its
        // text on the screen to compare.
        draw_field(console, c.field, cell(), {});
        EXPECT_EQ(edit_option_number(console, state, c.field, cell()), c.result);
        EXPECT_EQ(cells.text(0), c.after);
        EXPECT_EQ(text(10, 6, static_cast<int>(std::string_view(c.shown).size())), c.shown);
        // After the edit nothing of it may remain: the prompt line is empty, the label has lost
        // its reverse attribute and the cursor is hidden.
        EXPECT_EQ(testing::trimmed_row(screen, 24), "");
        // The stride includes the blank after the option, so one less covers exactly the shown
        // text: columns 10 to 18 for a stride of 10.
        for (int col = 10; col < 10 + c.field.option_stride - 1; ++col)
            EXPECT_EQ(attr_at(col, 6), attr::normal);
        EXPECT_FALSE(screen.cursor().visible());
    }
}

TEST_F(CompoundTest, TimeOfDayWalksHoursMinutesAmPmAndLeavesFromTheLast) {
    cells.set(0, "1/11:15/0");
    // Enter goes on from hours to minutes and to AM/PM, and only the Enter on that last part ends
    // the edit.
    keys(k('0'), k('7'), KEY_ENTER, k('4'), k('5'), KEY_ENTER, KEY_SPACE, KEY_ENTER);
    EXPECT_EQ(edit_time(console, state, kTimeField, cell()), KEY_ENTER);
    EXPECT_EQ(at(0), '1');
    EXPECT_EQ(part(2, 2), "07");
    EXPECT_EQ(part(5, 2), "45");
    EXPECT_EQ(at(8), '1');  // Space on AM/PM flipped to PM and kept the time enabled
    EXPECT_EQ(text(10, 6, 9), " 07:45 PM");
}

// A part typed shorter than its place is put back padded with blanks, so that the cell stays one
// text with every later part where it was (the steps read it up to its end).
TEST_F(CompoundTest, PartsEditedKeepTheRestOfTheCell) {
    struct Case {
        const char* cell;
        std::vector<KeyCode> keys;
        const char* after;
    };
    // In the first case 9 replaces the first digit of 11 and Delete removes the other, leaving one
    // digit and a blank. In the second Ctrl+Home empties the minutes, and the slash and AM/PM
    // digit keep their places.
    const Case cases[] = {
        {"1/11:15/1", {k('9'), KEY_DEL, KEY_ENTER, KEY_ENTER, KEY_ENTER}, "1/9 :15/1"},
        {"1/11:15/0", {KEY_ENTER, KEY_CTRL_HOME, KEY_ENTER, KEY_ENTER}, "1/11:  /0"},
        {"00/1/02", {KEY_ENTER, k('4'), KEY_ENTER}, "00/4/02"},
        {"1/1234", {KEY_DEL, KEY_DEL, KEY_ENTER}, "1/34  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        cells.set(0, c.cell);
        for (KeyCode key : c.keys) type(key);
        const std::string_view cell = c.cell;
        // The length of the cell picks the editor: 9 characters for a time, 7 for a flexible key,
        // otherwise an option number. A new case must fit this. The local name hides the fixture's
        // method, hence this->cell().
        if (cell[2] == ':' || cell.size() == 9)
            edit_time(console, state, kTimeField, this->cell());
        else if (cell.size() == 7)
            edit_flexible_key(console, state, kKeyField, this->cell(), FieldType::flexible_key);
        else
            edit_option_number(console, state, kExtField, this->cell());
        EXPECT_EQ(cells.text(0), c.after);
    }
}

TEST_F(CompoundTest, TimeOfDayLeftWalksBackAndLeavesFromTheHours) {
    cells.set(0, "1/11:15/0");
    // Enter to minutes, Enter to AM/PM, Left to minutes (typing there), Left, Left leaves.
    keys(KEY_ENTER, KEY_ENTER, KEY_LEFT, k('3'), KEY_LEFT, KEY_LEFT, KEY_LEFT);
    // Typing 3 moves the cursor to the second digit, so the first Left after it only returns to
    // the start of the minutes. The next goes to the hours and the last one leaves.
    EXPECT_EQ(edit_time(console, state, kTimeField, cell()), KEY_LEFT);
    EXPECT_EQ(part(5, 2), "35");
    EXPECT_EQ(part(2, 2), "11");
}

TEST_F(CompoundTest, TimeSpaceOnTheHoursDisablesAndEnterThenLeaves) {
    cells.set(0, "1/11:15/0");
    keys(KEY_SPACE, KEY_ENTER);
    // With the time disabled there are no parts to walk through, so a single Enter ends the edit,
    // where an enabled time takes three.
    EXPECT_EQ(edit_time(console, state, kTimeField, cell()), KEY_ENTER);
    EXPECT_EQ(at(0), '0');
    EXPECT_EQ(text(10, 6, 9), "Disable  ");
}

TEST_F(CompoundTest, TimeAmPmIsReversedWhileItIsTheSubPosition) {
    cells.set(0, "1/11:15/0");
    keys(KEY_ENTER, KEY_ENTER);
    EXPECT_THROW(edit_time(console, state, kTimeField, cell()), ScriptExhausted);
    EXPECT_EQ(shown_text(17, 6, 2), "AM");
    // AM/PM is chosen and not typed, so its two letters in columns 17 and 18 are reversed; the
    // blank before them stays normal.
    EXPECT_EQ(shown(17, 6).attr, attr::reverse);
    EXPECT_EQ(shown(18, 6).attr, attr::reverse);
    EXPECT_EQ(shown(16, 6).attr, attr::normal);
    EXPECT_EQ(shown_text(1, 24, 32), "Hit spacebar to select parameter");
}

TEST_F(CompoundTest, HourHasHoursAndAmPmOnly) {
    cells.set(0, "1/09/1");
    // After the two digits Right moves on to AM/PM, Backspace flips PM to AM, and Right leaves
    // from the last part.
    keys(k('1'), k('0'), KEY_RIGHT, KEY_BS, KEY_RIGHT);
    EXPECT_EQ(edit_hour(console, state, kHourField, cell()), KEY_RIGHT);
    EXPECT_EQ(part(2, 2), "10");
    EXPECT_EQ(at(5), '0');
    EXPECT_EQ(text(10, 6, 10), "[10]:00 AM");
}

TEST_F(CompoundTest, TimeEndingKeys) {
    for (KeyCode key :
         {KEY_F1, KEY_F7, KEY_F8, KEY_TAB, KEY_SHIFT_TAB, KEY_UP, KEY_DOWN, KEY_PGUP, KEY_PGDN}) {
        cells.set(0, "0/11:15/0");
        keys(KEY_ESC, KEY_HOME, key);  // Esc and Home are ignored on the disabled option
        EXPECT_EQ(edit_time(console, state, kTimeField, cell()), key);
    }
    cells.set(0, "0/11:15/0");
    // Alt+F7 ends a time field, while the option number of type 5 ignores it.
    keys(KEY_ALT_F7);
    EXPECT_EQ(edit_time(console, state, kTimeField, cell()), KEY_ALT_F7);
}

TEST(FlexibleKeyKinds, SpaceAndBackspaceOfferTheKindsOfEachType) {
    // Collects eleven steps from a starting kind: with all kinds allowed that is one full round,
    // and with fewer the list shows how it wraps.
    const auto walk = [](int from, FieldType type, bool forward) {
        std::vector<int> seen;
        int k = from;
        for (int i = 0; i < 11; ++i) {
            k = forward ? next_key_kind(k, type) : previous_key_kind(k, type);
            seen.push_back(k);
        }
        return seen;
    };
    using V = std::vector<int>;
    EXPECT_EQ(walk(0, FieldType::flexible_key, true), (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    EXPECT_EQ(walk(0, FieldType::flexible_key, false), (V{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // Kinds 0, 7 and 8 are passed over, so 6 is followed by 9. The way back also passes over 10:
    // from 1 it goes straight to 9, so the two directions are not mirror images.
    EXPECT_EQ(walk(9, FieldType::flexible_key_restricted, true),
              (V{10, 1, 2, 3, 4, 5, 6, 9, 10, 1, 2}));
    EXPECT_EQ(walk(1, FieldType::flexible_key_restricted, false),
              (V{9, 6, 5, 4, 3, 2, 1, 9, 6, 5, 4}));
    // Kinds 1 and 3 drop out as well, which leaves 2 as the place to wrap to after 10.
    EXPECT_EQ(walk(2, FieldType::flexible_key_more_restricted, true),
              (V{4, 5, 6, 9, 10, 2, 4, 5, 6, 9, 10}));
    EXPECT_EQ(walk(2, FieldType::flexible_key_more_restricted, false),
              (V{9, 6, 5, 4, 2, 9, 6, 5, 4, 2, 9}));
}

TEST_F(CompoundTest, FlexibleKeyKindChangeClearsTheSubFields) {
    // Space moves kind 01 to 02. The rest of the cell would then be read as a dial string, so 1234
    // must not survive the change.
    cells.set(0, "01/ /1234           ");
    keys(KEY_SPACE, KEY_TAB);
    EXPECT_EQ(edit_flexible_key(console, state, kKeyField, cell(), FieldType::flexible_key),
              KEY_TAB);
    EXPECT_EQ(cells.text(0), "02/ /                ");
    EXPECT_EQ(text(10, 6, 18), "[                ]");
}

TEST_F(CompoundTest, FlexibleKeyRestrictedSpaceFromConfGoesToVtrThenDss) {
    cells.set(0, "09/ /");
    keys(KEY_SPACE, KEY_SPACE, KEY_F7);
    // A copy of the common field with another type, as the original is constant. The editor gets
    // the type as a separate argument too, and both must agree.
    const FieldDef field = [] {
        FieldDef f = kKeyField;
        f.type = FieldType::flexible_key_restricted;
        return f;
    }();
    EXPECT_EQ(edit_flexible_key(console, state, field, cell(), field.type), KEY_F7);
    // Starting at 09, the first Space gives 10 and the second wraps to 01, because this type does
    // not offer 00.
    EXPECT_EQ(part(0, 2), "01");
    EXPECT_EQ(text(10, 6, 18), "DSS     :EXT[    ]");
}

TEST_F(CompoundTest, FlexibleKeySingleCoWalksLineThenTone) {
    cells.set(0, "00/1/02");
    // The line is edited first although it comes last in the cell: 05 goes to position 5 and the
    // tone 3 to position 3, in the order shown on the screen.
    keys(k('0'), k('5'), KEY_ENTER, k('3'), KEY_ENTER);
    EXPECT_EQ(edit_flexible_key(console, state, kKeyField, cell(), FieldType::flexible_key),
              KEY_ENTER);
    EXPECT_EQ(part(0, 2), "00");
    EXPECT_EQ(part(5, 2), "05");
    EXPECT_EQ(at(3), '3');
    EXPECT_EQ(text(10, 6, 18), "S-CO[05]:TONE[3]  ");
}

TEST_F(CompoundTest, FlexibleKeyToneRefusesNineAndLeftGoesBackToTheLine) {
    cells.set(0, "00/1/02");
    // Enter moves to the tone, where the 9 is refused with a beep and the old 1 stays. The Lefts
    // then go back through the line and out of the field.
    keys(KEY_ENTER, k('9'), KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_LEFT);
    EXPECT_EQ(edit_flexible_key(console, state, kKeyField, cell(), FieldType::flexible_key),
              KEY_LEFT);
    EXPECT_EQ(at(3), '1');
    EXPECT_EQ(terminal.beeps(), 1);
}

TEST_F(CompoundTest, FlexibleKeyPlainKindsAreReversedAndCtrlHomeEmptiesTheCell) {
    // This kind has nothing to type, so its whole name is reversed like a choice. The xyz stands
    // for leftovers in the part that the screen does not show.
    cells.set(0, "03/ /xyz");
    keys(KEY_CTRL_HOME);
    EXPECT_THROW(edit_flexible_key(console, state, kKeyField, cell(), FieldType::flexible_key),
                 ScriptExhausted);
    EXPECT_EQ(shown_text(10, 6, 8), "MSG WAIT");
    EXPECT_EQ(shown(10, 6).attr, attr::reverse);
    EXPECT_EQ(cells.text(0), "03/ /                ");
}

TEST_F(CompoundTest, FlexibleKeyDialStringTakesItsMarks) {
    cells.set(0, "02/ /");
    // Digits, P and # are accepted and x is not; the one beep is for the x, and it leaves no gap
    // in the string.
    keys(k('1'), k('P'), k('#'), k('x'), KEY_ENTER);
    EXPECT_EQ(edit_flexible_key(console, state, kKeyField, cell(), FieldType::flexible_key),
              KEY_ENTER);
    EXPECT_EQ(cells.text(0).substr(0, 8), "02/ /1P#");
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_EQ(text(10, 6, 18), "[1P#             ]");
}

TEST_F(CompoundTest, F4ShowsHelpAndEditingGoesOnInTheSameSubField) {
    FieldDef with_help = kTimeField;
    with_help.help_page = 13;
    with_help.help_item = 2;
    cells.set(0, "1/11:15/0");
    // Enter moves to the minutes, F4 opens the help and F8 closes it without ending the edit. The
    // 4 then replaces the first digit of 15.
    keys(KEY_ENTER, KEY_F4, KEY_F8, ascii_key('4'), KEY_TAB);
    EXPECT_EQ(edit_time(console, state, with_help, cell()), KEY_TAB);
    EXPECT_EQ(part(5, 2), "45");  // still on the minutes after the help
    EXPECT_EQ(part(2, 2), "11");
    cells.set(0, "0/0000");
    // The same from a disabled option: after the help, Space still switches it to EXT.
    keys(KEY_F4, KEY_F8, KEY_SPACE, KEY_ENTER);
    EXPECT_EQ(edit_option_number(console, state, kExtField, cell()), KEY_ENTER);
    EXPECT_EQ(at(0), '1');
}

}  // namespace
}  // namespace e7700
