// SPDX-License-Identifier: MIT
#include "console/messages.h"

#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "support/console_fixture.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using testing::text_at;
using testing::trimmed_row;

// Drives the prompts, error texts, status field and progress bar through a console whose screen,
// terminal and clock belong to the fixture. Keys are queued on the terminal first, then the call
// under test consumes them. What is left afterwards is read from the screen, and what stood there
// during a wait is read from the terminal's last presented cells.
class MessagesTest : public testing::ConsoleTest {};

TEST_F(MessagesTest, ErrorShowsForThreeSecondsWithABeepThenThePromptIsBack) {
    screen.put_text("Enter the number, and hit ENTER key", attr::normal, 1, 24);
    show_error(console, ErrorCode::input_error);
    EXPECT_EQ(terminal.beeps(), 1);
    // The wait is 54 ticks, 54 / 18.2 = 2.967 s. The tolerance of 0.06 s is just over one tick.
    EXPECT_NEAR(std::chrono::duration<double>(clock.now()).count(), 54 / 18.2, 0.06);
    EXPECT_EQ(trimmed_row(screen, 24), "Enter the number, and hit ENTER key");
}

TEST_F(MessagesTest, ErrorTextIsWhatTheTerminalShowsDuringTheWait) {
    show_error(console, ErrorCode::save_error);
    EXPECT_EQ(trimmed_row(screen, 24), "");
    Screen shown;
    // By now the row is blank on the screen again, so the text is looked for in what the terminal
    // was last given. The cells run row by row from 0, so 23 * 80 is row 24, column 1.
    EXPECT_EQ(static_cast<char>(terminal.shown()[23 * 80].ch), 'S');
}

TEST_F(MessagesTest, KeysTypedDuringAnErrorHaveNoEffect) {
    // The Y falls inside the error's wait of nearly three seconds and must not answer the question
    // that comes after it; the N does.
    terminal.type_at(KEY_Y, 1s).type(KEY_N);
    show_error(console, ErrorCode::input_error);
    EXPECT_EQ(ask_yes_no(console, question::are_you_sure), kNo);
}

TEST_F(MessagesTest, ErrorTableTexts) {
    EXPECT_EQ(error_text(ErrorCode::error), "Error");
    EXPECT_EQ(error_text(ErrorCode::another_terminal), "Anoter Terminal Connected");
    EXPECT_EQ(error_text(ErrorCode::no_database), "No Data Base error");
    EXPECT_EQ(error_text(ErrorCode::cannot_use_in_batch), "Cannot use in BATCH");
    EXPECT_EQ(error_text(ErrorCode::no_system_data),
              "Please re-read with System Data by Disk File Management/ORVA Management Screen");
}

TEST_F(MessagesTest, YesNoEchoesUpperCaseAndBeepsAtOtherKeys) {
    // F8 is an ordinary wrong key for this question, so it beeps just as ENTER does. Only the
    // variant with cancel ends at it.
    terminal.type(KEY_ENTER).type(KEY_F8).type(KEY_y);
    EXPECT_EQ(ask_yes_no(console, question::are_you_sure), kYes);
    EXPECT_EQ(trimmed_row(screen, 24), "Are you sure ?(Y/N) => Y");
    EXPECT_EQ(terminal.beeps(), 2);
    // The prompt fills columns 1 to 23, so the cursor waited in column 24, where the Y is then
    // echoed.
    EXPECT_EQ(terminal.shown_cursor().column, 24);
    EXPECT_FALSE(screen.cursor().visible());
}

TEST_F(MessagesTest, YesNoCancelEndsAtF8WithoutEcho) {
    terminal.type(KEY_F8);
    EXPECT_EQ(ask_yes_no_cancel(console, question::clear_old_data), kCancelled);
    EXPECT_EQ(trimmed_row(screen, 24), "Old System Data will be cleared. OK?(Y/N) =>");
}

TEST_F(MessagesTest, ConfirmDiscardAsksOnlyWhenChanged) {
    screen.put_text("prompt", attr::normal, 1, 24);
    // With nothing changed the answer is yes at once: no key is queued, and the prompt row stays
    // as it was.
    EXPECT_TRUE(confirm_discard(console, false));
    EXPECT_EQ(trimmed_row(screen, 24), "prompt");
    terminal.type(KEY_n).type(KEY_Y);
    EXPECT_FALSE(confirm_discard(console, true));
    EXPECT_TRUE(confirm_discard(console, true));
}

TEST_F(MessagesTest, StatusTextAndBlinkingKeyLabel) {
    show_link_state(console, LinkState::modem);
    EXPECT_EQ(console.link_state, LinkState::modem);
    EXPECT_EQ(text_at(screen, 55, 1, 24), "    On-line (MODEM)     ");
    highlight_key_label(console, 7, true);
    // Each key has ten columns of row 25, so key 7 starts at column 61 and its label at 63. Only
    // the seven label cells 63 to 69 blink; the neighbours on both sides keep their attribute.
    EXPECT_EQ(screen.cell(62, 25).attr, attr::normal);
    EXPECT_EQ(screen.cell(63, 25).attr, attr::blink_bright);
    EXPECT_EQ(screen.cell(69, 25).attr, attr::blink_bright);
    EXPECT_EQ(screen.cell(70, 25).attr, attr::normal);
    highlight_key_label(console, 7, false);
    EXPECT_EQ(screen.cell(63, 25).attr, attr::normal);
}

TEST_F(MessagesTest, OperationMessageClearsItsRow) {
    screen.put_text("old text on the row", attr::normal, 1, 8);
    show_op_message(console, op_message::big_saving);
    EXPECT_EQ(trimmed_row(screen, 8), std::string(27, ' ') + "Now saving system data");
    EXPECT_EQ(screen.cell(28, 8).attr, attr::blink);
    show_op_message_wait(console, op_message::save_completed, 2);
    // Two seconds are 2 * 18 ticks. The first message adds nothing to the count because it does
    // not wait.
    EXPECT_EQ(tick_count_at(clock.now()), 36u);
}

TEST_F(MessagesTest, ProgressScaleAndBar) {
    draw_progress_scale(console);
    EXPECT_EQ(trimmed_row(screen, 20), std::string(23, ' ') + "0 10 20 30 40 50 60 70 80 90 100");
    // The scale runs from column 24 to 54, three columns for each 10 %, so the 10 % mark is at 27
    // and the 100 % mark at 54.
    EXPECT_EQ(screen.cell(24, 21).ch, 0xC3);
    EXPECT_EQ(screen.cell(27, 21).ch, 0xC5);
    EXPECT_EQ(screen.cell(54, 21).ch, 0xB4);
    EXPECT_EQ(text_at(screen, 55, 21, 4), " (%)");
    // Even at 0 the first cell is filled.
    update_progress_bar(console, 1000, 0);
    EXPECT_EQ(screen.cell(24, 21).ch, 0xDB);
    EXPECT_EQ(screen.cell(25, 21).ch, 0xC4);
    update_progress_bar(console, 1000, 550);
    // At 55 % the bar ends at the 50 % mark, 24 + 5 * 3 = 39.
    EXPECT_EQ(screen.cell(39, 21).ch, 0xDB);
    EXPECT_EQ(screen.cell(40, 21).ch, 0xC4);
    update_progress_bar(console, 1000, 1000);
    EXPECT_EQ(screen.cell(54, 21).ch, 0xDB);
    EXPECT_EQ(screen.cell(55, 21).ch, ' ');
}

}  // namespace
}  // namespace e7700
