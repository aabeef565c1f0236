// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "forms/field_editors.h"
#include "forms/tables/charsets.h"
#include "forms/tables/option_lists.h"
#include "forms/text_cells.h"
#include "forms_fixture.h"

namespace e7700 {
namespace {

using testing::FormsTest;

// Drives edit_selector with scripted keys and checks both the key it returns and what it leaves on
// the screen. The keys are queued before the call, because the editor reads them as it runs, and
// the index goes in by reference and is changed in place. kPlain shows its option text at one
// fixed place, while kStepped moves an indicator along its row. A script with no ending key stops
// the editor while it waits, so a test can look at the field while it is active.
constexpr FieldDef kPlain{.type = FieldType::selecting,
                          .option_column = 30,
                          .option_row = 8,
                          .width = 3,
                          .option_stride = 12,
                          .options = options::verify,
                          .prompt = prompt::select};
// An indicator under one of four labels, ten columns apart.
constexpr FieldDef kStepped{.type = FieldType::selecting,
                            .option_column = 20,
                            .option_row = 9,
                            .step_column = 10,
                            .width = 4,
                            .option_stride = 4,
                            .options = options::seconds_1_5_to_4_5};

class SelectorTest : public FormsTest {};

TEST_F(SelectorTest, SpaceWrapsToTheFirstAndBackspaceToTheLast) {
    struct Case {
        int start;
        KeyCode key;
        int after;
    };
    const Case cases[] = {{2, KEY_SPACE, 0}, {0, KEY_BS, 2}, {0, KEY_SPACE, 1}, {1, KEY_BS, 0}};
    for (const Case& c : cases) {
        int index = c.start;
        keys(c.key, KEY_ENTER);
        EXPECT_EQ(edit_selector(console, state, kPlain, index), KEY_ENTER);
        EXPECT_EQ(index, c.after);
        // Eleven characters are the option stride of 12 less one. Once the field is left, its text
        // is back to normal video and the prompt row is empty.
        EXPECT_EQ(text(30, 8, 11), options::verify[c.after]);
        EXPECT_EQ(attr_at(30, 8), attr::normal);
        EXPECT_EQ(testing::trimmed_row(screen, 24), "");
    }
}

TEST_F(SelectorTest, CurrentOptionIsReversedWithThePromptWhileWaiting) {
    int index = 1;
    keys(KEY_SPACE);
    // After Space takes the index from 1 to 2 no key is left, so the editor throws where it would
    // wait for the next one and the active field stays on the screen.
    EXPECT_THROW(edit_selector(console, state, kPlain, index), testing::ScriptExhausted);
    const auto& shown = terminal.shown();
    // The shown cells are one flat array, 80 to a row and counted from 0, so column 30 of row 8 is
    // 7 * 80 + 29.
    EXPECT_EQ(shown[7 * 80 + 29].attr, attr::reverse);
    EXPECT_EQ(shown[7 * 80 + 29].ch, 'V');
    EXPECT_EQ(shown[7 * 80 + 29 + 7].ch, 'T');  // "Verify-Toll"
    EXPECT_EQ(shown[23 * 80].ch, 'H');
    EXPECT_FALSE(terminal.shown_cursor().visible());
}

TEST_F(SelectorTest, SteppedIndicatorMovesAndLeavesThePreviousNormal) {
    int index = 0;
    screen.put_text("1.5", attr::normal, 20, 9);
    keys(KEY_SPACE, KEY_SPACE);
    // Two Spaces take the index from 0 to 2, and the indicator from column 20 through 30 to 20 + 2
    // * 10 = 40.
    EXPECT_THROW(edit_selector(console, state, kStepped, index), testing::ScriptExhausted);
    const auto& shown = terminal.shown();
    const auto at = [&](int column) { return shown[8 * 80 + column - 1]; };
    EXPECT_EQ(at(20).attr, attr::normal);
    EXPECT_EQ(at(30).attr, attr::normal);
    EXPECT_EQ(at(30).ch, '2');
    EXPECT_EQ(at(40).attr, attr::reverse);
    EXPECT_EQ(at(40).ch, '3');
    EXPECT_EQ(shown[23 * 80].ch, ' ');  // a stepped field writes no prompt
}

TEST_F(SelectorTest, KeysThatEndAndKeysThatBeep) {
    for (KeyCode key :
         {KEY_ENTER, KEY_TAB, KEY_SHIFT_TAB, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_F1, KEY_F2,
          KEY_F3, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_PGUP, KEY_PGDN, KEY_ALT_F7}) {
        int index = 1;
        keys(key);
        EXPECT_EQ(edit_selector(console, state, kPlain, index), key);
        EXPECT_EQ(index, 1);
    }
    int index = 1;
    keys(KEY_ESC, ascii_key('a'), KEY_HOME, KEY_ENTER);
    EXPECT_EQ(edit_selector(console, state, kPlain, index), KEY_ENTER);
    // Esc, a letter and Home beep once each and keep the field open, until Enter ends it.
    EXPECT_EQ(terminal.beeps(), 3);
    EXPECT_EQ(index, 1);
}

// An index of no option (data the options cannot show) stays as it is through the field;
// Space starts from the first option, Backspace from the last.
TEST_F(SelectorTest, AnIndexOfNoOptionStaysUntilAnOptionIsChosen) {
    for (int start : {9, kNoOption}) {
        int index = start;
        keys(KEY_ENTER);
        edit_selector(console, state, kPlain, index);
        EXPECT_EQ(index, start);
        keys(KEY_SPACE, KEY_ENTER);
        edit_selector(console, state, kPlain, index);
        EXPECT_EQ(index, 0);
        // The Space pass left 0 here, so the start value is put back before Backspace is tried.
        index = start;
        keys(KEY_BS, KEY_ENTER);
        edit_selector(console, state, kPlain, index);
        EXPECT_EQ(index, static_cast<int>(kPlain.options.size()) - 1);
    }
}

}  // namespace
}  // namespace e7700
