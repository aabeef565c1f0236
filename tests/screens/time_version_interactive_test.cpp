// SPDX-License-Identifier: MIT
// System Time and Version against the simulated PBX, opened as the System Menu opens them:
// the clock read and set with single packets, a refused time, a failed read, and the units'
// version texts with a blank one for an absent slave.
#include <gtest/gtest.h>

#include "forms/screen_numbers.h"
#include "screens/registry.h"
#include "sim_screen_fixture.h"
#include "support/screen_text.h"

namespace e7700::testing {
namespace {

// Each test connects to the simulated PBX, queues its keys, and only then calls open(), which runs
// the screen until it ends by itself. What follows is judged from two sides: the rows the terminal
// showed at some time, and the clock the simulator holds, read by pbx_clock() without going
// through the screen. Keys have to be queued before open(), since no test code runs while the
// screen does. The version tests check two rows of text and compare no stored data.
class TimeAndVersion : public SimScreenTest {
  protected:
    using SimScreenTest::SimScreenTest;
    // The screen as its menu item runs it.
    ScreenResult open(int number) {
        // The link state is given outright as rs232c instead of being taken from the console, so a
        // test asserts connect() first; otherwise the screen would talk to a line that is not
        // there.
        ScreenContext context{console, forms, image, link, LinkState::rs232c};
        return find_registered_screen(number)->open(context);
    }
    packet::ClockBytes pbx_clock() const { return pbx.clock().read(clock.now()); }
};

TEST_F(TimeAndVersion, SystemTimeShowsThePbxsClock) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type(KEY_F8);
    EXPECT_EQ(open(screen_number::system_time), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(1, "System Time"));
    // 93, 10, 4, 1, 4, 22, 0, 1 in the gaps of the template.
    EXPECT_TRUE(terminal.showed(12, "                             '93.Oct. 4 MON  4:22 PM"));
    EXPECT_FALSE(terminal.showed(24, question::discard));
}

TEST_F(TimeAndVersion, SystemTimeSetsTheClockWithTheSecondsAtZero) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    // Typing 94 leaves the cursor in the year, so one Tab reaches the month, where the spacebar
    // steps the choice from Oct to Nov, 10 to 11.
    terminal.type_text("94").type(KEY_TAB).type(KEY_SPACE);  // 94, Nov
    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(open(screen_number::system_time), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_FALSE(terminal.showed(24, question::discard)) << "saved: nothing to lose";
    const packet::ClockBytes set = pbx_clock();
    EXPECT_EQ(set[packet::kYear], 94);
    EXPECT_EQ(set[packet::kMonth], 11);
    EXPECT_EQ(set[packet::kDay], 4);
    EXPECT_EQ(set[packet::kWeekday], 1);
    EXPECT_EQ(set[packet::kHour], 4);
    EXPECT_EQ(set[packet::kMinute], 22);
    // The clock runs on after it is set, so the second read back may already be a little past 0.
    EXPECT_LT(set[packet::kSecond], 5);
    EXPECT_EQ(set[packet::kPm], 1);
}

TEST_F(TimeAndVersion, ATimeThePbxRefusesIsAnInputErrorAndTheScreenStays) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    const packet::ClockBytes before = pbx_clock();
    for (int i = 0; i < 4; ++i) terminal.type(KEY_TAB);  // to the hour
    terminal.type_text("13").type(KEY_F7);
    // F8 with an unsaved change brings the discard question, and Y answers it; without the Y the
    // screen would not end.
    terminal.type(KEY_F8).type_text("Y");
    EXPECT_EQ(open(screen_number::system_time), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_FALSE(terminal.showed(24, "Save completed"));
    EXPECT_TRUE(terminal.showed(24, question::discard)) << "the change was not accepted";
    // The refused 13 stays in its field for the user to correct, while the PBX keeps its old hour.
    EXPECT_TRUE(terminal.showed(12, "                             '93.Oct. 4 MON 13:22 PM"));
    EXPECT_EQ(pbx_clock()[packet::kHour], before[packet::kHour]);
}

TEST_F(TimeAndVersion, AClockThatCannotBeReadReturnsToTheMenu) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    // The replies to the next three packets are dropped: with 7 packets sent so far, those to 8, 9
    // and 10. Nothing is sent inside the loop, so its bound stands still.
    for (std::uint32_t p = packets_so_far() + 1; p <= packets_so_far() + 3; ++p)
        settings.faults.drop_reply.insert(p);
    EXPECT_EQ(open(screen_number::system_time), ScreenResult::entry_read_failed);
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
    // The clock is read before the title is drawn, so a failed read leaves no trace of the screen.
    EXPECT_FALSE(terminal.showed(1, "System Time"));
}

TEST_F(TimeAndVersion, VersionShowsBothUnitsAndTakesOnlyHelpAndExit) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type_text("1").type(KEY_ENTER).type(KEY_F7).type(KEY_DOWN).type(KEY_F8);
    EXPECT_EQ(open(screen_number::version), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(12, "                        Master = [LM7700-M Ver2.00]"));
    EXPECT_TRUE(terminal.showed(14, "                        Slave  = [LM7700-S Ver2.00]"));
    EXPECT_FALSE(terminal.shown_cursor().visible());
    // The digit, Enter, F7 and Down are passed over silently; F8 alone has an effect.
    EXPECT_EQ(terminal.beeps(), 0);
    EXPECT_FALSE(terminal.showed(24, question::discard));
}

class VersionOfOneUnit : public TimeAndVersion {
  protected:
    VersionOfOneUnit() : TimeAndVersion(sim::factory_image(), sim::Units::Master) {}
};

TEST_F(VersionOfOneUnit, AnAbsentSlaveKeepsABlankTextWithoutAnError) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type(KEY_F8);
    EXPECT_EQ(open(screen_number::version), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(12, "                        Master = [LM7700-M Ver2.00]"));
    // The brackets keep 16 blanks, the width of a text such as LM7700-S Ver2.00.
    EXPECT_TRUE(terminal.showed(14, "                        Slave  = [                ]"));
    EXPECT_FALSE(terminal.showed(24, "Communication error"));
}

}  // namespace
}  // namespace e7700::testing
