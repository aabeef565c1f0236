// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "forms/field_editors.h"
#include "forms/tables/charsets.h"
#include "forms/text_cells.h"
#include "forms_fixture.h"

namespace e7700 {
namespace {

using testing::FormsTest;

// Checks the two editors that type into a field in place: edit_direct, which works on a table cell
// described by a FieldDef, and edit_line, which works on a plain buffer in one of three modes.
// Each test fills the cell or buffer, queues keys and calls the editor, then looks at the stored
// text, the key that ended editing and the beeps. The definition here is the shared four-digit
// field at column 20, row 5; it names no help, so the help test works on a copy that does.
constexpr FieldDef kFourDigits{.count = 1,
                               .type = FieldType::bracketed_entry,
                               .entry_column = 20,
                               .entry_row = 5,
                               .width = 4,
                               .charset = charset::digits,
                               .prompt = prompt::numeric};

// One editing session: the text before, the keys pressed, and what must be stored, returned and
// beeped afterwards.
struct EditCase {
    const char* name;
    const char* cell;  // before
    std::vector<KeyCode> keys;
    const char* stored;  // after
    KeyCode result;
    int beeps;
};

KeyCode k(char c) {
    return ascii_key(static_cast<unsigned char>(c));
}

class DirectEntryTest : public FormsTest {
  protected:
    // One cell of eight characters, counting the closing zero, so the four-digit field fits with
    // room to spare.
    TextCells cells{1, 8};
    // Sets the cell, queues the keys and edits until one of them ends the session, so each list
    // must finish with a key that leaves the field. Keys left over would be read by the next case.
    KeyCode run(const char* initial, const std::vector<KeyCode>& keys) {
        cells.set(0, initial);
        for (KeyCode key : keys) terminal.type(key);
        return edit_direct(console, state, cells[0], kFourDigits, true);
    }
};

TEST_F(DirectEntryTest, EditingKeys) {
    // The cursor starts on the first character and typing overwrites. It can go one place beyond
    // the text: "12" takes two Rights and leaves on the third, while in "12  " the blanks count
    // and the fifth leaves. Backspace after two Rights in "1234" removes the 2 and closes up to
    // "134 ". A text that was not shortened keeps its own length, so "12" is stored without
    // padding, but an empty one becomes four blanks.
    const EditCase cases[] = {
        {"overwrite", "1234", {k('9'), KEY_ENTER}, "9234", KEY_ENTER, 0},
        {"tab is enter", "12", {KEY_TAB}, "12", KEY_ENTER, 0},
        {"fifth character beeps",
         "    ",
         {k('1'), k('2'), k('3'), k('4'), k('5'), KEY_ENTER},
         "1234",
         KEY_ENTER,
         1},
        {"letter refused", "12", {k('a'), KEY_ENTER}, "12", KEY_ENTER, 1},
        {"backspace at start beeps", "12", {KEY_BS, KEY_ENTER}, "12", KEY_ENTER, 1},
        {"backspace deletes before cursor",
         "1234",
         {KEY_RIGHT, KEY_RIGHT, KEY_BS, KEY_ENTER},
         "134 ",
         KEY_ENTER,
         0},
        {"del deletes at cursor", "1234", {KEY_DEL, KEY_ENTER}, "234 ", KEY_ENTER, 0},
        {"del past the field beeps",
         "1234",
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DEL, KEY_ENTER},
         "1234",
         KEY_ENTER,
         1},
        {"ins opens a blank", "12  ", {KEY_INS, KEY_ENTER}, " 12 ", KEY_ENTER, 0},
        {"ins on a full field beeps", "1234", {KEY_INS, KEY_ENTER}, "1234", KEY_ENTER, 1},
        {"ctrl+home then enter stores blanks",
         "1234",
         {KEY_CTRL_HOME, KEY_ENTER},
         "    ",
         KEY_ENTER,
         0},
        {"ctrl+home puts the cursor home",
         "1234",
         {KEY_RIGHT, KEY_CTRL_HOME, k('5'), KEY_ENTER},
         "5   ",
         KEY_ENTER,
         0},
        {"empty text stores blanks", "", {KEY_ENTER}, "    ", KEY_ENTER, 0},
        {"left at start leaves", "12", {KEY_LEFT}, "12", KEY_LEFT, 0},
        {"shift+tab at start is left", "12", {KEY_SHIFT_TAB}, "12", KEY_LEFT, 0},
        {"left moves within first", "12", {KEY_RIGHT, KEY_LEFT, KEY_LEFT}, "12", KEY_LEFT, 0},
        {"third right leaves a two-character text",
         "12",
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         "12",
         KEY_RIGHT,
         0},
        {"fifth right leaves a full field",
         "12  ",
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         "12  ",
         KEY_RIGHT,
         0},
        {"function keys leave", "1", {k('2'), KEY_F7}, "2", KEY_F7, 0},
        {"up leaves", "1", {KEY_UP}, "1", KEY_UP, 0},
        {"hidden sequence leaves", "1", {KEY_HIDDEN_SEQUENCE}, "1", KEY_HIDDEN_SEQUENCE, 0},
        {"home is refused", "1", {KEY_HOME, KEY_ENTER}, "1", KEY_ENTER, 1},
        {"typing past the end of the text appends",
         "1",
         {KEY_RIGHT, k('7'), KEY_ENTER},
         "17",
         KEY_ENTER,
         0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Beeps add up over all cases, so the count before the case is taken off.
        const int beeps_before = terminal.beeps();
        EXPECT_EQ(run(c.cell, c.keys), c.result);
        EXPECT_EQ(cells.text(0), c.stored);
        EXPECT_EQ(terminal.beeps() - beeps_before, c.beeps);
        // The editor shows the cursor while it waits for a key and must hide it again on return.
        EXPECT_FALSE(screen.cursor().visible());
        // The screen shows the full width even when the stored text is shorter: "12" is stored,
        // "12  " is drawn.
        EXPECT_EQ(text(20, 5, 4), (std::string(c.stored) + "    ").substr(0, 4));
    }
}

TEST_F(DirectEntryTest, PromptCursorAndFieldOnScreen) {
    // This text is longer than the prompt, so a prompt written without clearing the row would
    // leave its tail behind and fail the comparison.
    screen.put_text("old text on the prompt row", attr::normal, 1, 24);
    terminal.type(k('5')).type(KEY_ENTER);
    cells.set(0, "12");
    edit_direct(console, state, cells[0], kFourDigits, true);
    EXPECT_EQ(testing::trimmed_row(screen, 24), "Enter numeric code");
    // While the key was awaited the cursor stood visible after the typed digit.
    EXPECT_EQ(terminal.shown_cursor().column, 21);
    EXPECT_TRUE(terminal.shown_cursor().visible());
    // The 5 replaced the 1 of "12", and the drawn field is filled up to four places.
    EXPECT_EQ(text(20, 5, 4), "52  ");
}

TEST_F(DirectEntryTest, AStoredTextNeverOverrunsAShortCell) {
    // The field is four wide but the cell is smaller, so the editor has to limit what it stores by
    // the cell's size, not by the field's width.
    TextCells tight(1, 3);  // room for two characters and the zero
    tight.set(0, "12");
    // The field takes all three nines; the third is cut off when the text is stored.
    terminal.type_text("999\r");
    edit_direct(console, state, tight[0], kFourDigits, true);
    EXPECT_EQ(tight.text(0), "99");
}

// Like EditCase, with the mode added, since the same key can type, be ignored or end editing
// depending on it.
struct LineCase {
    const char* name;
    LineMode mode;
    const char* target;
    std::vector<KeyCode> keys;
    const char* stored;
    KeyCode result;
    int beeps;
};

class LineEditorTest : public FormsTest {};

TEST_F(LineEditorTest, ModesAndReturnedKeys) {
    // Space shows the modes apart: dialog drops it without a beep, text stores it, and sub_field
    // returns it with the typed 5 discarded, so "00" stays. Backspace at the start beeps in dialog
    // but is returned in sub_field. Tab comes back as Tab, where edit_direct reports it as Enter.
    const LineCase cases[] = {
        {"dialog: space ignored",
         LineMode::dialog,
         "  ",
         {k('1'), KEY_SPACE, k('2'), KEY_ENTER},
         "12",
         KEY_ENTER,
         0},
        {"text: space is a character",
         LineMode::text,
         "",
         {k('A'), KEY_SPACE, k('b'), KEY_ENTER},
         "A b",
         KEY_ENTER,
         0},
        {"sub-field: space returns unstored",
         LineMode::sub_field,
         "00",
         {k('5'), KEY_SPACE},
         "00",
         KEY_SPACE,
         0},
        {"sub-field: backspace at start returns",
         LineMode::sub_field,
         "00",
         {KEY_BS},
         "00",
         KEY_BS,
         0},
        {"dialog: backspace at start beeps",
         LineMode::dialog,
         "12",
         {KEY_BS, KEY_ESC},
         "12",
         KEY_ESC,
         1},
        {"tab is returned as tab, stored",
         LineMode::dialog,
         "  ",
         {k('7'), KEY_TAB},
         "7 ",
         KEY_TAB,
         0},
        {"f4 is returned", LineMode::dialog, "1", {KEY_F4}, "1", KEY_F4, 0},
        {"alt+f7 is refused", LineMode::dialog, "1", {KEY_ALT_F7, KEY_ENTER}, "1", KEY_ENTER, 1},
        {"left at start returns", LineMode::text, "ab", {KEY_LEFT}, "ab", KEY_LEFT, 0},
        {"right past the text returns",
         LineMode::text,
         "a",
         {KEY_RIGHT, KEY_RIGHT},
         "a",
         KEY_RIGHT,
         0},
        {"ctrl+home empties the field",
         LineMode::text,
         "abcd",
         {KEY_CTRL_HOME, KEY_PGDN},
         "    ",
         KEY_PGDN,
         0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int beeps = terminal.beeps();
        // The buffer starts zeroed because the copy below leaves out the closing zero; the longest
        // target has four characters, so a zero follows it.
        std::array<char, 8> target{};
        std::copy_n(c.target, std::strlen(c.target), target.begin());
        for (KeyCode key : c.keys) terminal.type(key);
        // The field is four wide at column 5 of row 24, and the character set is the same in all
        // modes, so differences between cases come from the mode and the keys.
        EXPECT_EQ(edit_line(console, state, target, 4, charset::comment, 5, 24, c.mode), c.result);
        EXPECT_EQ(std::string(target.data()), c.stored);
        EXPECT_EQ(terminal.beeps() - beeps, c.beeps);
    }
}

TEST_F(DirectEntryTest, F4ShowsTheFieldsHelpAndF8ComesBackToTheSameField) {
    // A copy with a help page and item, which is what makes F4 open the help instead of beeping.
    FieldDef with_help = kFourDigits;
    with_help.help_page = 3;
    with_help.help_item = 7;
    cells.set(0, "12");
    // The title in row 1 must be back, in its normal attribute, after the help closes.
    screen.put_text("CO Line Setting", attr::normal, 1, 1);
    // Right moves to the second character before F4. If the help lost the cursor, the 9 would
    // overwrite the 1 and give "92" instead of "19".
    terminal.type(KEY_RIGHT).type(KEY_F4);
    // In the help: the page of CO Line Setting with the marker; F8 leaves.
    terminal.type(KEY_F8).type(k('9')).type(KEY_ENTER);
    EXPECT_EQ(edit_direct(console, state, cells[0], with_help, true), KEY_ENTER);
    EXPECT_EQ(cells.text(0), "19");  // the cursor stood where it was before F4
    EXPECT_EQ(text(1, 1, 15), "CO Line Setting");
    EXPECT_EQ(attr_at(1, 1), attr::normal);
    // While the help is open its title stands reversed in row 1 and the strip offers EXIT.
    keys(KEY_F4);
    // With F4 as the last key the script runs out inside the help, which leaves the help on screen
    // for the next two checks.
    EXPECT_THROW(edit_direct(console, state, cells[0], with_help, true), testing::ScriptExhausted);
    EXPECT_EQ(attr_at(1, 1), attr::reverse);
    EXPECT_EQ(text(73, 25, 4), "EXIT");
}

TEST_F(DirectEntryTest, F4OnAFieldWithoutHelpBeeps) {
    cells.set(0, "12");
    // After the beep the field is still being edited, so Enter is needed to end the call.
    keys(KEY_F4, KEY_ENTER);
    edit_direct(console, state, cells[0], kFourDigits, true);
    EXPECT_EQ(terminal.beeps(), 1);
}

}  // namespace
}  // namespace e7700
