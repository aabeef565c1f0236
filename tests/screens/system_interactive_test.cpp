// SPDX-License-Identifier: MIT
// The System menu's first screens in INTERACTIVE mode against the simulated PBX: the entry
// read of each load list, the blocks a save writes (Flexible Numbering writes only its own
// block), and Day/Night's notice to the PBX after its data was written.
#include <gtest/gtest.h>

#include <vector>

#include "console/messages.h"
#include "screens/system/day_night.h"
#include "screens/system/flexible_numbering.h"
#include "screens/system/timer.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

// Runs screens over the link to the simulated PBX and judges their saves by the packet types
// traced, the notices counted or the data the PBX holds afterwards. Each test connects first and
// scripts its keys before run, which plays them until the screen is left. Expected packet counts
// come from transfer_packets over a list of blocks.
class SystemInteractive : public SimScreenTest {};

constexpr int kRecordRead = 1, kRecordWrite = 0, kWrittenNotice = 10;

TEST_F(SystemInteractive, DayNightSaveWritesItsBlocksThenTellsThePbxOnce) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    // Taken after connecting, so that the comparison starts with the screen's entry read.
    const std::size_t before = packets_traced();
    terminal.type(KEY_SPACE);  // mode Auto
    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(day_night_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    constexpr BlockId kBlocks[] = {0x09, 0x15};
    const auto reads = static_cast<std::size_t>(transfer_packets(kBlocks));
    std::vector<int> expected(reads, kRecordRead);
    // The save writes the same two blocks the entry read, so one count serves both directions.
    expected.insert(expected.end(), reads, kRecordWrite);
    expected.push_back(kWrittenNotice);
    EXPECT_EQ(packet_types_from(before), expected);
    EXPECT_EQ(pbx.written_notices(), 1);
    EXPECT_NE(pbx_data().byte(0x2ABA) & 0x40, 0);
}

TEST_F(SystemInteractive, DayNightSendsNoNoticeWhenTheWriteFails) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    constexpr BlockId kBlocks[] = {0x09, 0x15};
    // Packets are numbered from the start of the link: with 10 sent so far and 4 for the entry
    // read, 11 to 14 are the read and 15 is the first write. Replies 15 to 34 are then dropped,
    // while the read still succeeds.
    const std::uint32_t first_write = packets_so_far() + transfer_packets(kBlocks) + 1;
    for (std::uint32_t p = first_write; p < first_write + 20; ++p)
        settings.faults.drop_reply.insert(p);
    terminal.type(KEY_SPACE).type(KEY_F7);
    // The change is still unsaved after the failed write, so F8 asks before leaving and Y answers
    // it.
    terminal.type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(day_night_module), ScreenResult::left);
    EXPECT_FALSE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(pbx.written_notices(), 0);
}

TEST_F(SystemInteractive, FlexibleNumberingReadsTheNumbersButWritesItsOwnBlockOnly) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    const std::size_t before = packets_traced();
    // Feature 22 (cell 4) from "*03" to "7".
    for (int i = 0; i < 4; ++i) terminal.type(KEY_TAB);
    terminal.type(KEY_CTRL_HOME).type_text("7").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(flexible_numbering_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    constexpr BlockId kLoad[] = {0x03, 0x04, 0x08};
    constexpr BlockId kSave[] = {0x08};
    std::vector<int> expected(transfer_packets(kLoad), kRecordRead);
    expected.insert(expected.end(), transfer_packets(kSave), kRecordWrite);
    EXPECT_EQ(packet_types_from(before), expected);
    // Feature 22 is at index 21, word 0x00AC. The top nibble counts the digits and F fills the
    // unused places, so a lone 7 is 0x17FF.
    EXPECT_EQ(pbx_data().word(0x0082 + 2 * 21), 0x17FF);
    for (BlockId id : kLoad) EXPECT_TRUE(same_block(id)) << id;
}

TEST_F(SystemInteractive, TimerSaveKeepsTheBytesOfOtherScreens) {
    SystemDataImage& pbx_image = pbx.data();
    // Both bytes are set before the screen's entry read, so the save has to carry them back
    // unchanged with the block.
    pbx_image.set_byte(0x4440, 0x5A);
    pbx_image.set_byte(0x4444, 16);
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type_text("100").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(timer_module), ScreenResult::left);
    EXPECT_EQ(pbx_data().byte(0x4435), 100);
    EXPECT_EQ(pbx_data().byte(0x4440), 0x5A);
    EXPECT_EQ(pbx_data().byte(0x4444), 16);
    EXPECT_TRUE(same_block(0x13));
}

}  // namespace
}  // namespace e7700::testing
