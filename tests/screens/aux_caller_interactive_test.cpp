// SPDX-License-Identifier: MIT
// The Aux. Ports screens and Caller ID in INTERACTIVE mode against the simulated PBX: an
// immediate save writes its save list with the other screens' bits kept, and Caller ID writes
// its three blocks once, on leaving, only after F7 or COPY stored something.
#include <gtest/gtest.h>

#include <vector>

#include "console/messages.h"
#include "screens/system/caller_id.h"
#include "screens/system/music_paging.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

constexpr int kRecordRead = 1, kRecordWrite = 0;
constexpr BlockId kCallerBlocks[] = {0x24, 0x25, 0x26};

class AuxCallerInteractive : public SimScreenTest {
  protected:
    std::vector<int> packets(std::size_t reads, std::size_t writes) const {
        std::vector<int> expected(reads, kRecordRead);
        expected.insert(expected.end(), writes, kRecordWrite);
        return expected;
    }
};

TEST_F(AuxCallerInteractive, MusicPagingWritesItsBlocksKeepingTheOtherBits) {
    pbx.data().set_word(0x2ABA, 0x8040);  // ARS on, Day/Night Auto
    pbx.data().set_word(0x2ABC, 0x0003);
    ASSERT_EQ(connect(), ConnectResult::connected);
    const std::size_t before = packets_traced();
    // Pager tone On, then pager 1's BGM On.
    terminal.type(KEY_DOWN).type(KEY_DOWN).type(KEY_SPACE);
    terminal.type(KEY_DOWN).type(KEY_TAB).type(KEY_SPACE).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(music_paging_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    constexpr BlockId kLoad[] = {0x03, 0x04, 0x08, 0x15};
    constexpr BlockId kSave[] = {0x04, 0x15};
    EXPECT_EQ(packet_types_from(before), packets(transfer_packets(kLoad), transfer_packets(kSave)));
    EXPECT_EQ(pbx_data().word(0x2ABA), 0x8044);
    EXPECT_EQ(pbx_data().word(0x2ABC), 0x0083);
}

TEST_F(AuxCallerInteractive, CallerIdCopyAloneIsWrittenOnLeaving) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    const std::size_t before = packets_traced();
    terminal.type(KEY_F2).type_text("2\r3\r").type(KEY_F8);
    EXPECT_EQ(run(caller_id_module), ScreenResult::left);
    const auto reads = static_cast<std::size_t>(transfer_packets(kCallerBlocks));
    EXPECT_EQ(packet_types_from(before), packets(reads, reads));
    for (BlockId id : kCallerBlocks) EXPECT_TRUE(same_block(id)) << id;
}

TEST_F(AuxCallerInteractive, CallerIdExitWriteThatFailsSaysNothingCompleted) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    const std::uint32_t first_write = packets_so_far() + transfer_packets(kCallerBlocks) + 1;
    for (std::uint32_t p = first_write; p < first_write + 20; ++p)
        settings.faults.drop_reply.insert(p);
    // The failed write keeps the screen, which the second F8 leaves unwritten.
    terminal.type_text("5").type(KEY_F7).type(KEY_F8).type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(caller_id_module), ScreenResult::left);
    EXPECT_EQ(terminal.times_shown(24, "Save completed"), 1);  // the F7's only
}

}  // namespace
}  // namespace e7700::testing
