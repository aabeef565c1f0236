#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/field_editors.h"
#include "forms/tables/charsets.h"
#include "forms/text_cells.h"
#include "forms_fixture.h"

namespace e7700 {
namespace {

using testing::FormsTest;

constexpr FieldDef kFourDigits{.count = 1,
                               .type = FieldType::bracketed_entry,
                               .entry_column = 20,
                               .entry_row = 5,
                               .width = 4,
                               .charset = charset::digits,
                               .prompt = prompt::numeric};

struct EditCase {
    const char* name;
    const char* cell;  // before
    std::vector<KeyCode> keys;
    const char* stored;  // after
    KeyCode result;
    int beeps;
    bool modified;
};

KeyCode k(char c) {
    return ascii_key(static_cast<unsigned char>(c));
}

class DirectEntryTest : public FormsTest {
  protected:
    TextCells cells{1, 8};
    KeyCode run(const char* initial, const std::vector<KeyCode>& keys) {
        cells.set(0, initial);
        for (KeyCode key : keys) terminal.type(key);
        return edit_direct(console, state, cells[0], kFourDigits, true);
    }
};

TEST_F(DirectEntryTest, EditingKeys) {
    const EditCase cases[] = {
        {"overwrite", "1234", {k('9'), KEY_ENTER}, "9234", KEY_ENTER, 0, true},
        {"tab is enter", "12", {KEY_TAB}, "12", KEY_ENTER, 0, false},
        {"fifth character beeps",
         "    ",
         {k('1'), k('2'), k('3'), k('4'), k('5'), KEY_ENTER},
         "1234",
         KEY_ENTER,
         1,
         true},
        {"letter refused but marks the page", "12", {k('a'), KEY_ENTER}, "12", KEY_ENTER, 1, true},
        {"backspace at start beeps", "12", {KEY_BS, KEY_ENTER}, "12", KEY_ENTER, 1, false},
        {"backspace deletes before cursor",
         "1234",
         {KEY_RIGHT, KEY_RIGHT, KEY_BS, KEY_ENTER},
         "134 ",
         KEY_ENTER,
         0,
         true},
        {"del deletes at cursor", "1234", {KEY_DEL, KEY_ENTER}, "234 ", KEY_ENTER, 0, true},
        {"del past the field beeps",
         "1234",
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DEL, KEY_ENTER},
         "1234",
         KEY_ENTER,
         1,
         false},
        {"ins opens a blank", "12  ", {KEY_INS, KEY_ENTER}, " 12 ", KEY_ENTER, 0, true},
        {"ins on a full field beeps", "1234", {KEY_INS, KEY_ENTER}, "1234", KEY_ENTER, 1, false},
        {"ctrl+home then enter stores blanks",
         "1234",
         {KEY_CTRL_HOME, KEY_ENTER},
         "    ",
         KEY_ENTER,
         0,
         true},
        {"ctrl+home puts the cursor home",
         "1234",
         {KEY_RIGHT, KEY_CTRL_HOME, k('5'), KEY_ENTER},
         "5   ",
         KEY_ENTER,
         0,
         true},
        {"empty text stores blanks", "", {KEY_ENTER}, "    ", KEY_ENTER, 0, false},
        {"left at start leaves", "12", {KEY_LEFT}, "12", KEY_LEFT, 0, false},
        {"shift+tab at start is left", "12", {KEY_SHIFT_TAB}, "12", KEY_LEFT, 0, false},
        {"left moves within first",
         "12",
         {KEY_RIGHT, KEY_LEFT, KEY_LEFT},
         "12",
         KEY_LEFT,
         0,
         false},
        {"third right leaves a two-character text",
         "12",
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         "12",
         KEY_RIGHT,
         0,
         false},
        {"fifth right leaves a full field",
         "12  ",
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         "12  ",
         KEY_RIGHT,
         0,
         false},
        {"function keys leave", "1", {k('2'), KEY_F7}, "2", KEY_F7, 0, true},
        {"up leaves", "1", {KEY_UP}, "1", KEY_UP, 0, false},
        {"hidden sequence leaves", "1", {KEY_HIDDEN_SEQUENCE}, "1", KEY_HIDDEN_SEQUENCE, 0, false},
        {"home is refused and marks the page", "1", {KEY_HOME, KEY_ENTER}, "1", KEY_ENTER, 1, true},
        {"typing past the end of the text appends",
         "1",
         {KEY_RIGHT, k('7'), KEY_ENTER},
         "17",
         KEY_ENTER,
         0,
         true},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        state.page_modified = false;
        const int beeps_before = terminal.beeps();
        EXPECT_EQ(run(c.cell, c.keys), c.result);
        EXPECT_EQ(cells.text(0), c.stored);
        EXPECT_EQ(terminal.beeps() - beeps_before, c.beeps);
        EXPECT_EQ(state.page_modified, c.modified);
        EXPECT_FALSE(screen.cursor().visible());
        EXPECT_EQ(text(20, 5, 4), (std::string(c.stored) + "    ").substr(0, 4));
    }
}

TEST_F(DirectEntryTest, PromptCursorAndFieldOnScreen) {
    screen.put_text("old text on the prompt row", attr::normal, 1, 24);
    terminal.type(k('5')).type(KEY_ENTER);
    cells.set(0, "12");
    edit_direct(console, state, cells[0], kFourDigits, true);
    EXPECT_EQ(testing::trimmed_row(screen, 24), "Enter numeric code");
    // While the key was awaited the cursor stood visible after the typed digit.
    EXPECT_EQ(terminal.shown_cursor().column, 21);
    EXPECT_TRUE(terminal.shown_cursor().visible());
    EXPECT_EQ(text(20, 5, 4), "52  ");
}

TEST_F(DirectEntryTest, AStoredTextNeverOverrunsAShortCell) {
    TextCells tight(1, 3);  // room for two characters and the zero
    tight.set(0, "12");
    terminal.type_text("999\r");
    edit_direct(console, state, tight[0], kFourDigits, true);
    EXPECT_EQ(tight.text(0), "99");
}

}  // namespace
}  // namespace e7700
