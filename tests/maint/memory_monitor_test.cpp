// SPDX-License-Identifier: MIT
// The Memory Online Monitor against the simulated PBX: windows set up, refreshed every cycle,
// switched off, the wait between cycles, and failures inside a window.
#include "maint/memory_monitor.h"

#include "maint_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

// The keys of a test, with their delays on the virtual clock, are all queued before run(), which
// returns once the monitor is left. Memory contents must likewise be set before run(), since the
// reads happen inside it.
class MemoryMonitorTest : public MaintTest {
  protected:
    explicit MemoryMonitorTest(sim::Units units = sim::Units::Both) : MaintTest(units) {}
    // A fatal failure here keeps the test body from running, so no test drives the monitor without
    // a connection.
    void SetUp() override { ASSERT_EQ(connect(), ConnectResult::connected); }
    // ADRS. n with the system and address typed, and Enter.
    void set_window(KeyCode f_key, std::string_view address, std::string_view system = "1") {
        // The dialog starts in the address field. Another system is typed by stepping back one
        // field and forward again; for "1" that field is left as it stands.
        terminal.type(f_key);
        if (system != "1") terminal.type(KEY_SHIFT_TAB).type_text(system).type(KEY_TAB);
        terminal.type(KEY_CTRL_HOME).type_text(address).type(KEY_ENTER);
    }
    void run() { memory_online_monitor(cx); }
};

// System 2 is memory(1), counted from 0. A row holds four words, eight bytes, so the eighth row
// starts at 000410 + 7 * 8 = 000448. F8 comes after one second, before a second cycle is due,
// which is why exactly one read is expected.
TEST_F(MemoryMonitorTest, AWindowShowsThirtyTwoWordsWithItsUnit) {
    set_window(KEY_F4, "000410", "2");
    pbx.memory(1).write(0x000410, std::vector<std::uint16_t>{0x1234, 0x5678});
    terminal.type(KEY_F8, 1s);
    run();
    EXPECT_EQ(text_at(screen, 43, 15, 4), "Mate");
    EXPECT_EQ(text_at(screen, 50, 14, 16), "000410  1234 567");
    EXPECT_EQ(text_at(screen, 50, 21, 6), "000448");
    EXPECT_EQ(text_at(screen, 10, 4, 27), std::string(27, ' '));  // window 1 stays off
    const auto reads = requests();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].type, static_cast<std::uint8_t>(packet::PacketType::MemoryReadUnit1));
    EXPECT_EQ(reads[0].word_count, 32);
}

// Both hot keys in the wait between two cycles and among the keys looked at during one.
TEST_F(MemoryMonitorTest, TheHotKeysAreServedInEveryWait) {
    // Space answers "Push any key to exit", so that Alt-P is left to act as a hot key.
    set_window(KEY_F1, "000410");
    terminal.type(KEY_ALT_V, 1s).type(KEY_SPACE).type(KEY_ALT_P, 1s).type(KEY_F8, 1s);
    run();
    EXPECT_TRUE(terminal.showed(13, "Push any key to exit"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "P7700.PRT"));
    EXPECT_EQ(terminal.keys_left(), 0u);
}

// The window must have been shown before it is blanked, hence showed() for the past and text_at()
// for the final screen. The data rows and the text beside them go; the label [2] stays.
TEST_F(MemoryMonitorTest, ShiftF2BlanksWindowTwoAtTheNextCycle) {
    set_window(KEY_F2, "000410");
    terminal.type(KEY_SHIFT_F2, 1s).type(KEY_F8, 1s);
    run();
    EXPECT_TRUE(terminal.showed(4, "000410  0002 0000 0002 1000"));
    EXPECT_EQ(text_at(screen, 43, 5, 34), std::string(34, ' '));
    for (int row = 4; row <= 11; ++row)
        EXPECT_EQ(text_at(screen, 50, row, 27), std::string(27, ' '));
    EXPECT_EQ(text_at(screen, 43, 4, 3), "[2]");
}

// F7 comes a second later, when the windows have been read; afterwards neither address may remain
// on its row.
TEST_F(MemoryMonitorTest, StopSwitchesEveryWindowOff) {
    set_window(KEY_F1, "000410");
    set_window(KEY_F3, "020000");
    terminal.type(KEY_F7, 1s).type(KEY_F8, 1s);
    run();
    EXPECT_TRUE(terminal.showed(14, "020000"));
    EXPECT_EQ(trimmed_row(screen, 4).find("000410"), std::string::npos);
    EXPECT_EQ(trimmed_row(screen, 14).find("020000"), std::string::npos);
}

// The loop skips the gap between the first two reads, because the digit may arrive within it. The
// upper bound allows half a second beyond the wait for the reads, which take wire time.
TEST_F(MemoryMonitorTest, ADigitSetsTheWaitAndTheStripShowsIt) {
    set_window(KEY_F1, "000410");
    terminal.type_text("9").type(KEY_F8, 25s);
    run();
    EXPECT_EQ(text_at(screen, 43, 25, 6), "Wait 9");
    const auto times = read_times(0x000410);
    ASSERT_GE(times.size(), 4u);
    for (std::size_t i = 2; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 8s);
        EXPECT_LT(times[i] - times[i - 1], 9s + 500ms);
    }
}

// Reads fall at about 0, 5 and 10 seconds; a fourth would come at about 15, after F8 at 12.
TEST_F(MemoryMonitorTest, TheCycleWaitsFiveSecondsAtFirstAndRereadsEveryWindowShown) {
    set_window(KEY_F1, "000410");
    terminal.type(KEY_F8, 12s);
    run();
    const auto times = read_times(0x000410);
    ASSERT_EQ(times.size(), 3u);  // at once, then after each wait of about five seconds
    EXPECT_GE(times[2] - times[1], 4s);
    EXPECT_LT(times[2] - times[1], 5s + 500ms);
}

// The address is refused before anything is sent, so the PBX sees no request at all.
TEST_F(MemoryMonitorTest, AnOddAddressIsIllegalAndTheWindowStaysOff) {
    set_window(KEY_F1, "000411");
    terminal.type(KEY_F8, 1s);
    run();
    EXPECT_TRUE(terminal.showed(24, "Illegal ADDRESS"));
    EXPECT_TRUE(requests().empty());
}

// A single F8 has to close both the dialog and the monitor, as no further key is queued.
TEST_F(MemoryMonitorTest, F8InTheDialogLeavesTheMonitor) {
    terminal.type(KEY_F1).type(KEY_F8);
    run();
    EXPECT_EQ(terminal.keys_left(), 0u);
    EXPECT_TRUE(requests().empty());
}

// Only the master unit exists, so reads for system 2 fail while the connection itself succeeds.
class MemoryMonitorOneUnitTest : public MemoryMonitorTest {
  protected:
    MemoryMonitorOneUnitTest() : MemoryMonitorTest(sim::Units::Master) {}
};

// The failure stays within window 2, in its fourth row: window 1 still shows its data, and row 24
// stays empty.
TEST_F(MemoryMonitorOneUnitTest, AFailedReadShowsCommunicationErrorInsideTheWindow) {
    set_window(KEY_F1, "000410");
    set_window(KEY_F2, "000410", "2");  // no other unit
    terminal.type(KEY_F8, 1s);
    run();
    EXPECT_EQ(text_at(screen, 50, 7, 19), "Communication error");
    EXPECT_EQ(text_at(screen, 10, 4, 6), "000410");
    EXPECT_EQ(trimmed_row(screen, 24), "");  // not a row-24 error
}

}  // namespace
}  // namespace e7700::testing
