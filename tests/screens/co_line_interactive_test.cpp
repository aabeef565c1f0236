// SPDX-License-Identifier: MIT
// CO Line Setting in INTERACTIVE mode against the simulated PBX on the loopback line: the
// entry read of the load list, a change saved with F7 arriving in the PBX's tables, a write that
// fails and a read that fails.
#include <gtest/gtest.h>

#include "co_line_fixture.h"
#include "console/messages.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

using Column = CoLineColumn;

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x08, 0x18, 0x20, 0x23, 0x43, 0x44};

// The factory data with a few CO line settings: line 1's word carries bits this screen does not
// show, line 2 is in trunk group 2, lines 6 and 21 are connected, line 13's day destination is
// jack 1's telephone (101).
SystemDataImage site_data() {
    SystemDataImage data = sim::factory_image();
    set_line_word(data, 0, 0xD830);
    set_in_group(data, 2, 1, true);
    set_connected(data, 5, true);
    set_connected(data, 20, true);
    set_dil(data, 0x43, 12, kPortOfJack1);
    return data;
}

class CoLineInteractive : public SimScreenTest {
  protected:
    CoLineInteractive() : SimScreenTest(site_data()) {}
    ScreenResult run() { return SimScreenTest::run(co_line_setting_module); }
};

TEST_F(CoLineInteractive, EntryReadsTheLoadListAndShowsIt) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    const DataBlock& names = SystemDataImage::block(0x05);  // not on the list
    image.block_words(names).set(0, 0x1234);
    image.set_system_data_present(1);
    terminal.type(KEY_F6).type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    for (BlockId id : kLoadList) EXPECT_TRUE(same_block(id)) << id;
    EXPECT_EQ(image.block_words(names)[0], 0x1234);
    EXPECT_EQ(image.system_data_present(), 0);
    // Line 13 is in no trunk group: its group is blank, not the one line 1 showed there.
    EXPECT_EQ(trimmed_row(screen, 9).substr(15),
              "13 N   D  80 10 N Disable Disable EXT[101 ]  Disable");
}

TEST_F(CoLineInteractive, SavedChangeArrivesWithTheOtherBitsUnchanged) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type(KEY_SPACE);                // line 1 connected
    terminal.type(KEY_TAB).type_text("5");   // trunk group 5
    terminal.type(KEY_TAB).type(KEY_SPACE);  // dial P
    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_FALSE(terminal.showed(24, question::discard));
    EXPECT_EQ(line_word(pbx_data(), 0), 0xD830 | 0x0040);
    EXPECT_TRUE(connected(pbx_data(), 0));
    EXPECT_TRUE(connected(pbx_data(), 5));
    EXPECT_TRUE(connected(pbx_data(), 20));
    EXPECT_TRUE(in_group(pbx_data(), 5, 0));
    EXPECT_EQ(groups_of(pbx_data(), 0), 1);
    EXPECT_TRUE(in_group(pbx_data(), 2, 1));
    EXPECT_EQ(dil(pbx_data(), 0x43, 12), kPortOfJack1);
    for (BlockId id : kLoadList) EXPECT_TRUE(same_block(id)) << id;
}

TEST_F(CoLineInteractive, FailedWriteKeepsThePageAsTyped) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    // No replies from the first write on.
    const std::uint32_t first_write = packets_so_far() + transfer_packets(kLoadList) + 1;
    for (std::uint32_t p = first_write; p < first_write + 50; ++p)
        settings.faults.drop_reply.insert(p);
    terminal.type(KEY_SPACE).type(KEY_F7);
    terminal.type(KEY_F8).type_text("Y");  // the page was not refilled: still changed
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, std::string(error_text(ErrorCode::communication_error))));
    EXPECT_FALSE(terminal.showed(24, "Save completed"));
    EXPECT_TRUE(terminal.showed(24, question::discard));
    EXPECT_FALSE(connected(pbx_data(), 0));
    EXPECT_TRUE(connected(image, 0));  // stored before the write
}

TEST_F(CoLineInteractive, FailedEntryReadReturnsAtOnce) {
    settings.faults.refused_tables = {{0x18, 9}};
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(run(), ScreenResult::entry_read_failed);
    EXPECT_EQ(trimmed_row(screen, 24), "Abort system data saving");
    EXPECT_FALSE(terminal.showed(1, "CO Line Setting"));
}

}  // namespace
}  // namespace e7700::testing
