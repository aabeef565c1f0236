// SPDX-License-Identifier: MIT
// The System menu's first screens on the fake terminal in BATCH mode: refusals with the cursor
// on the field at fault, COPY of a class of service, paging Speed Dial, and saving.
#include <gtest/gtest.h>

#include "console/messages.h"
#include "files/database_file.h"
#include "screens/system/class_of_service.h"
#include "screens/system/day_night.h"
#include "screens/system/flexible_numbering.h"
#include "screens/system/speed_dial.h"
#include "screens/system/timer.h"
#include "support/console_fixture.h"

namespace e7700::testing {
namespace {

class SystemScreen : public ConsoleTest {
  protected:
    SystemScreen() {
        EXPECT_TRUE(succeeded(load_database_file(image, E7700_FIXTURES "/SYSTEM.DBD")));
    }

    ScreenResult run(const ScreenModule& module) {
        ScreenContext context{console, forms, image, batch_link, LinkState::off_line};
        return run_screen(context, module);
    }
    // Runs until the script is used up; false when the screen was left instead.
    bool run_until_script_ends(const ScreenModule& module) {
        try {
            run(module);
            return false;
        } catch (const ScriptExhausted&) {
            return true;
        }
    }
    bool input_error() const { return terminal.showed(24, "Input error"); }
    bool asked_discard() const { return terminal.showed(24, question::discard); }
    bool cursor_at(int column, int row) const {
        return terminal.shown_cursor().column == column && terminal.shown_cursor().row == row;
    }

    FormState forms;
    SystemDataImage image;
    ComPorts no_ports;
    Link batch_link{console, no_ports};
};

TEST_F(SystemScreen, DayNightRefusesHourThirteenWithTheCursorOnIt) {
    // Mode, SUN day, SUN night: into the night time's hours, typed 13.
    terminal.type(KEY_TAB).type(KEY_TAB).type_text("13").type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends(day_night_module));
    EXPECT_TRUE(input_error());
    EXPECT_TRUE(cursor_at(44, 11));
    EXPECT_EQ(image.word(0xBA4A), 0xC530);  // nothing stored
    EXPECT_EQ(text_at(screen, 43, 11, 9), " 13:30 PM");
}

TEST_F(SystemScreen, DayNightSavesATimeEnabledAgain) {
    // MON day (out of use, keeping 8:15), two rows below the mode: Space enables it.
    terminal.type(KEY_DOWN).type(KEY_DOWN).type(KEY_SPACE).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(day_night_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(image.word(0xBA4C), 0x8815);
    EXPECT_EQ(text_at(screen, 33, 12, 9), " 08:15 AM");
    EXPECT_FALSE(asked_discard());
}

TEST_F(SystemScreen, CopyClassThreeOntoAllClasses) {
    // Down twice to COS 3; a range of 5 to 2 beeps and is asked again.
    terminal.type(KEY_DOWN).type(KEY_DOWN).type(KEY_F2);
    terminal.type_text("5\r2\r1\r8\r").type(KEY_F8);
    const int beeps = terminal.beeps();
    EXPECT_EQ(run(class_of_service_module), ScreenResult::left);
    EXPECT_GT(terminal.beeps(), beeps);
    EXPECT_TRUE(terminal.showed(24, "Enter start range COS no. = ["));
    for (int cos = 1; cos <= 8; ++cos) {
        SCOPED_TRACE(cos);
        const std::uint16_t top = cos == 3 ? 0xC000 : 0;
        EXPECT_EQ(image.word(0xCEF6 + 2 * (cos - 1)), top | 0x21A2);
    }
    EXPECT_EQ(text_at(screen, 2, 15, 13), "  8 [3]   [5]");
}

TEST_F(SystemScreen, CopyOfAPageWithABlankLevelIsRefusedBeforeTheRangeIsAsked) {
    // COS 2's day level made blank, then F2 on it.
    terminal.type(KEY_DOWN).type(KEY_DEL).type(KEY_F2);
    ASSERT_TRUE(run_until_script_ends(class_of_service_module));
    EXPECT_TRUE(input_error());
    EXPECT_FALSE(terminal.showed(24, "Enter start range COS no. = ["));
    EXPECT_TRUE(cursor_at(7, 9));
}

TEST_F(SystemScreen, SpeedDialPagesWrapAndAskAfterAChange) {
    terminal.type(KEY_F5);  // from the first page to the fifth
    ASSERT_TRUE(run_until_script_ends(speed_dial_module));
    EXPECT_EQ(text_at(screen, 20, 4, 2), "80");
    EXPECT_EQ(text_at(screen, 20, 23, 2), "99");
    EXPECT_EQ(text_at(screen, 25, 23, 4), "LAST");

    // A name typed on entry 80, then N to the question: the page stays as typed.
    terminal.type(KEY_F5).type_text("X").type(KEY_PGDN).type_text("N");
    ASSERT_TRUE(run_until_script_ends(speed_dial_module));
    EXPECT_TRUE(asked_discard());
    EXPECT_EQ(text_at(screen, 20, 4, 7), "80  [X ");

    terminal.type(KEY_F6).type(KEY_F6);
    ASSERT_TRUE(run_until_script_ends(speed_dial_module));
    EXPECT_EQ(text_at(screen, 20, 4, 2), "40");
}

TEST_F(SystemScreen, SpeedDialRefusesAnOddSecretMark) {
    terminal.type(KEY_TAB).type_text("S12").type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends(speed_dial_module));
    EXPECT_TRUE(input_error());
    EXPECT_TRUE(cursor_at(38, 4));
    EXPECT_EQ(image.word(0x8A98), 0x0AFF);  // OFFICE's ten digits stay
}

TEST_F(SystemScreen, FlexibleNumberingRefusesACodeHiddenByAnother) {
    // Feature 17 is "0"; feature 30 typed "01" begins with it and comes first in the grid.
    for (int i = 0; i < 28; ++i) terminal.type(KEY_TAB);
    terminal.type_text("01").type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends(flexible_numbering_module));
    EXPECT_TRUE(input_error());
    EXPECT_TRUE(cursor_at(47, 13));
    EXPECT_EQ(image.word(0x0082 + 2 * 29), 0x2C3F);  // "#3" as it was
}

// The Transfer Recall byte 63 is no count of rings (×5): blank on the screen, and an F7 for a
// Hold Recall typed above it leaves it (it showed 12 and was stored as 60).
TEST_F(SystemScreen, ATransferRecallOfNoCountOfRingsShowsBlankAndAnF7KeepsIt) {
    ASSERT_EQ(image.byte(0x4434), 63);
    terminal.type_text("045").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(timer_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(text_at(screen, 65, 8, 4), "[  ]");
    EXPECT_EQ(image.byte(0x4435), 45);
    EXPECT_EQ(image.byte(0x4434), 63);
}

TEST_F(SystemScreen, TimerSavesTransferRecallAsRings) {
    terminal.type(KEY_DOWN).type_text("12").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(timer_module), ScreenResult::left);
    EXPECT_EQ(image.byte(0x4434), 60);
    EXPECT_EQ(image.byte(0x4440), 0x5A);
    EXPECT_EQ(text_at(screen, 65, 8, 4), "[12]");
}

}  // namespace
}  // namespace e7700::testing
