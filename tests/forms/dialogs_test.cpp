// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/key_sets.h"
#include "forms_fixture.h"

namespace e7700 {
namespace {

using testing::FormsTest;
using testing::trimmed_row;

// Drives the prompt dialogs against a scripted terminal: a test queues keystrokes, calls a dialog,
// then compares its result, output arguments, beep count and the text on screen. Keys must be
// queued before the call, because a dialog that wants more input than the script holds ends in
// ScriptExhausted; some tests use this to inspect a prompt that is still open. Screen, state and
// terminal belong to the fixture and carry over between calls in one test, so cursor, beeps and
// drawn text have to be reset or compared as differences.
class DialogsTest : public FormsTest {
  protected:
    // Start and end are asked through two neighbouring records, so record must name a start whose
    // end comes directly after it. A confirmed range returns the row the cursor stood on; a
    // cancelled one returns kDialogCancelled.
    int copy(SystemConfiguration units, int& start, int& end, CopyMark mark = CopyMark::cursor_row,
             int record = range_record::co_start) {
        return copy_range_dialog(console, state, start, end, mark, record, record + 1, units);
    }
};

TEST_F(DialogsTest, CopyRangeLimitsByUnit) {
    struct Case {
        const char* name;
        SystemConfiguration units;
        const char* typed;  // start and end, each ended with Enter
        int beeps;
        int start, end;
    };
    // A refused number is asked again in the same place. In "13\r25\r24\r" the 25 beeps as an end
    // and 24 is then taken as the end, while the start stays 13. The last case beeps for 0 and for
    // the blank, then takes 3 to 3, so a range of one is valid.
    const Case cases[] = {
        {"master only accepts 1-12", SystemConfiguration::master_only, "1\r12\r", 0, 1, 12},
        {"master only beeps on 13", SystemConfiguration::master_only, "13\r2\r5\r", 1, 2, 5},
        {"slave only beeps on 12", SystemConfiguration::slave_only, "12\r13\r24\r", 1, 13, 24},
        {"slave only beeps on 25", SystemConfiguration::slave_only, "13\r25\r24\r", 1, 13, 24},
        {"both units take 1-24", SystemConfiguration::both, "1\r24\r", 0, 1, 24},
        {"zero and a blank are refused", SystemConfiguration::both, "0\r\r3\r3\r", 2, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.set_cursor(5, 7);
        type(c.typed);
        int start = 0, end = 0;
        // The terminal counts beeps over the whole test, so each case compares the difference.
        const int beeps = terminal.beeps();
        // 7 is the row given to set_cursor, which takes the column first.
        EXPECT_EQ(copy(c.units, start, end), 7);
        EXPECT_EQ(terminal.beeps() - beeps, c.beeps);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST_F(DialogsTest, CopyEndBelowStartBeepsAndAsksTheStartAgain) {
    screen.set_cursor(5, 7);
    // 9 is accepted as the start, then 3 as the end is below it. Unlike an end outside the unit's
    // limits, this goes back to the start prompt, where the script runs out.
    type("9\r3\r");
    int s = 0, e = 0;
    EXPECT_THROW(copy(SystemConfiguration::both, s, e), testing::ScriptExhausted);
    EXPECT_EQ(terminal.beeps(), 1);
    // The exception leaves the open prompt on row 24, and its empty brackets show that the 9 was
    // dropped.
    EXPECT_EQ(trimmed_row(screen, 24), "Enter start range CO no. = [  ]");
}

TEST_F(DialogsTest, CopyMarksTheSourceAndUnmarksOnCancel) {
    struct Case {
        CopyMark mark;
        int cursor_row;
        std::vector<std::pair<int, int>> marked;  // (column, row) reversed while asking
        std::pair<int, int> unmarked;
    };
    // Each case gives two marked places and one just outside. jack_line marks row 3 up to column
    // 11 wherever the cursor is. row_pair marks rows 9 and 10 from either of them: cursor row 10
    // reaches back to 9 and leaves 11 alone.
    const Case cases[] = {
        {CopyMark::jack_line, 9, {{1, 3}, {11, 3}}, {12, 3}},
        {CopyMark::cursor_row, 9, {{1, 9}, {80, 9}}, {1, 10}},
        {CopyMark::row_pair, 9, {{1, 9}, {80, 10}}, {1, 8}},
        {CopyMark::row_pair, 10, {{1, 10}, {80, 9}}, {1, 11}},
    };
    for (const Case& c : cases) {
        // The call that ends in ScriptExhausted leaves its marks reversed, so the attributes are
        // put back to normal before each case.
        for (int row = 1; row <= 24; ++row) screen.set_attr_span(attr::normal, 1, row, 80);
        screen.set_cursor(3, c.cursor_row);
        // -5 cannot come from a dialog, so finding it afterwards proves that the start was not
        // written.
        int s = -5, e = -5;
        EXPECT_THROW(copy(SystemConfiguration::both, s, e, c.mark), testing::ScriptExhausted);
        for (auto [col, row] : c.marked)
            EXPECT_EQ(attr_at(col, row), attr::reverse) << col << "," << row;
        EXPECT_EQ(attr_at(c.unmarked.first, c.unmarked.second), attr::normal);

        // The mark depends on the cursor's row, so the cursor is placed again before the second
        // call.
        screen.set_cursor(3, c.cursor_row);
        // The 1 is typed but not confirmed with Enter, so Esc drops it and s keeps its -5.
        keys(ascii_key('1'), KEY_ESC);
        EXPECT_EQ(copy(SystemConfiguration::both, s, e, c.mark), kDialogCancelled);
        EXPECT_EQ(s, -5);
        for (auto [col, row] : c.marked) EXPECT_EQ(attr_at(col, row), attr::normal);
        EXPECT_EQ(trimmed_row(screen, 24), "");
    }
}

TEST_F(DialogsTest, CopyF2AtTheEndCancels) {
    screen.set_cursor(3, 5);
    type("3\r");
    // The start is already confirmed here; F2 at the end prompt still cancels the whole dialog.
    type(KEY_F2);
    int s = 0, e = 0;
    EXPECT_EQ(copy(SystemConfiguration::both, s, e), kDialogCancelled);
}

TEST_F(DialogsTest, CopyOtherRecordsUseTheirWidthAndCharacters) {
    screen.set_cursor(3, 5);
    // No Enter follows the 9, because the refused character leaves the entry empty for the 8 that
    // comes next.
    type("9");  // refused by "12345678"
    type("8\r");
    type("8\r");
    int s = 0, e = 0;
    EXPECT_EQ(copy(SystemConfiguration::both, s, e, CopyMark::cursor_row, range_record::trg_start),
              5);
    EXPECT_EQ(s, 8);
    EXPECT_EQ(terminal.beeps(), 1);
    screen.set_cursor(3, 5);
    // These records take three digits. With slave_only, 250 beeps and the start is asked again,
    // then 500 serves as both start and end. The beep count of 2 includes the one from the refused
    // 9 above.
    type("250\r500\r500\r");
    EXPECT_EQ(copy(SystemConfiguration::slave_only, s, e, CopyMark::cursor_row,
                   range_record::entry_start),
              5);
    EXPECT_EQ(terminal.beeps(), 2);  // 250 is the master's half
    EXPECT_EQ(s, 500);
    EXPECT_EQ(e, 500);
}

TEST_F(DialogsTest, DialogLineBlanksTheTargetAndEditsAtTheEntry) {
    // The old nines must not show through: the field is two wide, so typing 4 has to leave "4 "
    // with the zero after it, not "499" or "49".
    std::array<char, 4> target = {'9', '9', '9', '\0'};
    type("4\r");
    EXPECT_EQ(dialog_line(console, state, range_records[range_record::jack_start], target),
              KEY_ENTER);
    EXPECT_EQ(std::string(target.data()), "4 ");
    EXPECT_EQ(trimmed_row(screen, 24), "Enter start range jack no. = [4 ]");
}

TEST_F(DialogsTest, PageLengthStartsAt25AndMustBeFrom25To99) {
    struct Case {
        const char* typed;  // after the name
        int length;
    };
    // A length out of range goes back to the name; Enter there comes back to the length.
    const Case cases[] = {{"\r", 25}, {"99\r", 99}, {"24\r\r66\r", 66}, {"10\r\r00\r\r30\r", 30}};
    for (const Case& c : cases) {
        type("SITE1\r");
        type(c.typed);
        std::string name;
        // The 0 passed in is not offered as a default; Enter alone at the length gives 25.
        int length = 0;
        EXPECT_EQ(ask_file_and_page_length(console, state, name, length), kDialogAccepted);
        EXPECT_EQ(length, c.length) << c.typed;
        // The name comes back padded with blanks to its eight places, also when a bad length sent
        // the dialog back to it.
        EXPECT_EQ(name, "SITE1   ");
        EXPECT_EQ(trimmed_row(screen, 24), "");
    }
}

TEST_F(DialogsTest, PageLengthOf100CannotBeTyped) {
    // The length field is two wide, so the third digit is not taken and Enter submits 10. That is
    // below 25, the dialog returns to the name, and the script ends there with [10] still shown.
    type("A\r100\r");
    std::string name;
    int length = 0;
    EXPECT_THROW(ask_file_and_page_length(console, state, name, length), testing::ScriptExhausted);
    EXPECT_EQ(trimmed_row(screen, 24), "Enter  File Name [A       ], Page Length [10]");
}

TEST_F(DialogsTest, FileNameMustNotBeBlankAndTakesOnlyFileNameCharacters) {
    type("\r");      // blank name: beep
    type("AB*C\r");  // '*' refused
    type("Site one, 1999\r");
    std::string name, comment;
    EXPECT_EQ(ask_file_and_comment(console, state, name, comment), kDialogAccepted);
    // One beep is for the blank name and one for the '*'. The refused '*' takes no place, so AB
    // and C join up as ABC.
    EXPECT_EQ(terminal.beeps(), 2);
    EXPECT_EQ(name, "ABC     ");
    EXPECT_EQ(comment.substr(0, 14), "Site one, 1999");
    // The comment is padded to its full 30 places, as the name is to eight.
    EXPECT_EQ(comment.size(), 30u);
}

TEST_F(DialogsTest, FileDialogsCancelWithF8AndEscGoesBackToTheName) {
    type("X\r");
    type(KEY_ESC);    // back to the name
    type("Y\r");      // the name is edited again
    type(KEY_ENTER);  // an empty comment
    std::string name, comment;
    EXPECT_EQ(ask_file_and_comment(console, state, name, comment), kDialogAccepted);
    EXPECT_EQ(name, "Y       ");
    type("X\r");
    // F8 is pressed at the comment here and at the name in the next call; both places cancel.
    type(KEY_F8);
    EXPECT_EQ(ask_file_and_comment(console, state, name, comment), kDialogCancelled);
    type(KEY_F8);
    int length = 0;
    EXPECT_EQ(ask_file_and_page_length(console, state, name, length), kDialogCancelled);
}

TEST_F(DialogsTest, JackNumberDrawsItsOwnScreen) {
    // This text must be gone after the call, which shows that the prompt clears the form beneath
    // it.
    screen.put_text("underneath", attr::normal, 10, 10);
    // Starting from another key set makes the change to exit_only visible.
    state.current_key_set = key_set_id::jack_form;
    type("12\r");
    std::string text;
    EXPECT_EQ(ask_object_number(console, state, "Flexible Keys 2", object_prompt::jack, text),
              kDialogAccepted);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(trimmed_row(screen, 1).substr(0, 15), "Flexible Keys 2");
    EXPECT_EQ(trimmed_row(screen, 10), "");
    EXPECT_EQ(state.current_key_set, key_set_id::exit_only);  // no help named: F8 EXIT alone
    EXPECT_EQ(testing::text_at(screen, 71, 25, 6), "8 EXIT");
    EXPECT_EQ(testing::text_at(screen, 31, 25, 6), "4     ");
    EXPECT_EQ(trimmed_row(screen, 24), "");
    type(KEY_F8);
    EXPECT_EQ(ask_object_number(console, state, "DSS", object_prompt::dss, text), kDialogCancelled);
    EXPECT_EQ(trimmed_row(screen, 1).substr(0, 3), "DSS");
}

// The number prompts start from the number typed last time.
TEST_F(DialogsTest, NumberPromptsStartFromTheLastNumber) {
    std::string text = "12";
    type(KEY_F6);  // a key that ends nothing...
    type("\r");    // ...then Enter on the number as it stands
    EXPECT_EQ(ask_object_number(console, state, "Flexible Keys 1", object_prompt::jack, text),
              kDialogAccepted);
    EXPECT_EQ(text, "12");
    // Row 24 is blank again once a number is accepted, so the check asks what the terminal showed
    // earlier.
    EXPECT_TRUE(terminal.showed(24, "Enter jack no. = [12]"));
}

TEST_F(DialogsTest, SystemAndAddress) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int result;
        const char* system;
        const char* address;
    };
    // A char may be signed, so it goes through unsigned char before it becomes a key code.
    const auto k = [](char c) { return ascii_key(static_cast<unsigned char>(c)); };
    // Editing begins in the address; Tab or Left at its start moves to the system, and Enter there
    // returns to the address. In the third case 3 is refused as a system, so 2 is stored. Esc and
    // F8 give different results, and the refused g leaves a blank address that Enter still
    // accepts.
    const Case cases[] = {
        {"enter on the address",
         {k('0'), k('a'), k('F'), KEY_ENTER},
         kDialogAccepted,
         "1",
         "0aF   "},
        {"tab to the system and back",
         {KEY_TAB, k('2'), KEY_ENTER, k('1'), KEY_ENTER},
         kDialogAccepted,
         "2",
         "1     "},
        {"left at the start goes to the system",
         {KEY_LEFT, k('3'), k('2'), KEY_ENTER, KEY_ENTER},
         kDialogAccepted,
         "2",
         "      "},
        {"esc gives 1", {KEY_ESC}, kDialogEscaped, "1", "      "},
        {"esc on the system too", {KEY_TAB, KEY_ESC}, kDialogEscaped, "1", "      "},
        {"f8 cancels", {KEY_F8}, kDialogCancelled, "1", "      "},
        {"g is no hex digit", {k('g'), KEY_ENTER}, kDialogAccepted, "1", "      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (KeyCode key : c.keys) terminal.type(key);
        std::string system = "1", address = "      ";
        EXPECT_EQ(ask_system_and_address(console, state, system, address), c.result);
        EXPECT_EQ(system, c.system);
        EXPECT_EQ(address, c.address);
        // The prompt row is cleared on all three outcomes: accepted, escaped and cancelled.
        EXPECT_EQ(trimmed_row(screen, 24), "");
    }
}

}  // namespace
}  // namespace e7700
