// SPDX-License-Identifier: MIT
// Block transfers between the image and the simulated PBX: whole system, screen lists, the
// unit rules, the progress bar, F8, failures and the loss of the link.
#include "link/block_transfer.h"

#include <gtest/gtest.h>

#include "link/link_lost.h"
#include "support/sim_pbx_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

// Runs the block transfers over a live loopback connection and compares the tool's image with the
// simulated PBX's own data word by word. Each test starts a session, usually fills the image with
// a marker byte, runs one transfer and then looks at both sides, so a word that was never moved
// still shows the marker. Blocks divided by unit hold the master's words first and the slave's
// after them, and the checks split them at that point. The fixture's connection has to be up
// before a transfer is called, and a changed PBX has to be in place before the connection is made.
class BlockTransferTest : public SimPbxTest {
  protected:
    // The assertion returns from this helper only: after a failed connection the test body still
    // runs on, with the failure recorded.
    void connected(sim::SessionSettings s) {
        start(std::move(s));
        ASSERT_EQ(connect(), ConnectResult::connected);
    }
    // The block's words [first, first + count) agree between the image and the PBX.
    bool same_words(const DataBlock& b, std::size_t first, std::size_t count) const {
        // The range is not checked here, so first + count must stay within the block's
        // word_length().
        const auto mine = image.block_words(b);
        const auto theirs = pbx.data().block_words(b);
        for (std::size_t i = first; i < first + count; ++i)
            if (mine[i] != theirs[i]) return false;
        return true;
    }
    bool all_equal(const DataBlock& b, std::size_t first, std::size_t count,
                   std::uint16_t value) const {
        const auto mine = image.block_words(b);
        for (std::size_t i = first; i < first + count; ++i)
            if (mine[i] != value) return false;
        return true;
    }
    // first_unit counts the records of the master's half, so this is both the length of that half
    // and the index of the slave's first word. The result is in words; byte offsets need it
    // doubled.
    static std::size_t master_words(const DataBlock& b) {
        return std::size_t{b.first_unit} * b.words_per_record;
    }
    // Both bytes of a word get the same value, so the marker reads the same in either byte order:
    // 0xEE gives 0xEEEE.
    void fill_image(std::uint8_t byte) {
        for (const DataBlock& b : kDataBlocks) {
            auto bytes = image.block_bytes(b);
            std::fill(bytes.begin(), bytes.end(), byte);
        }
    }

    SystemDataImage image;
};

TEST_F(BlockTransferTest, WholeReadCopiesEveryBlockWithTheBarFull) {
    connected(plain_settings());
    fill_image(0xEE);
    EXPECT_EQ(read_all_blocks(link, image), TransferResult::done);
    for (const DataBlock& b : kDataBlocks) EXPECT_TRUE(same_words(b, 0, b.word_length())) << +b.id;
    // The read itself stores which units answered: 2 for both, 0 for the master alone and 1 for
    // the slave alone, as the next two tests show.
    EXPECT_EQ(image.system_configuration(), 2);
    EXPECT_EQ(image.progress_done(), image.progress_total());
    // The total depends on the configuration, because an absent unit's words are not counted on to
    // arrive.
    EXPECT_EQ(image.progress_total(), transfer_word_total(2));
    EXPECT_EQ(image.system_data_present(), 0);  // set by the caller on success
}

TEST_F(BlockTransferTest, WholeReadWithoutTheSlaveKeepsTheSlaveHalves) {
    // The PBX is exchanged before the session starts, so that the login and the probes already
    // meet the single unit.
    replace_pbx(sim::Units::Master);
    connected(plain_settings());
    fill_image(0xEE);
    EXPECT_EQ(read_all_blocks(link, image), TransferResult::done);
    EXPECT_EQ(image.system_configuration(), 0);
    for (const DataBlock& b : kDataBlocks) {
        if (!b.divided_by_unit()) continue;
        EXPECT_TRUE(same_words(b, 0, master_words(b))) << +b.id;
        // The slave's words must keep the marker: a read without that unit may not clear or
        // overwrite what the image held.
        EXPECT_TRUE(all_equal(b, master_words(b), b.word_length() - master_words(b), 0xEEEE));
    }
}

TEST_F(BlockTransferTest, ScreenReadWithoutTheMasterChangesOnlyTheSlaveHalf) {
    replace_pbx(sim::Units::Slave);
    connected(plain_settings());
    fill_image(0xEE);
    // One block of each kind: 0x43 is divided by unit, 0x03 belongs to the whole system and is
    // read in full whichever unit answers.
    const BlockId ids[] = {0x43, 0x03};
    EXPECT_EQ(read_screen_blocks(link, image, ids), TransferResult::done);
    // In the screen's words a read from the PBX is a "save" and a write to it is a "loading".
    EXPECT_EQ(trimmed_row(screen, 24), "System data save completed");
    EXPECT_EQ(image.system_configuration(), 1);
    const DataBlock& b = kDataBlocks[find_block(0x43)];
    EXPECT_TRUE(all_equal(b, 0, master_words(b), 0xEEEE));
    EXPECT_TRUE(same_words(b, master_words(b), b.word_length() - master_words(b)));
    const DataBlock& whole = kDataBlocks[find_block(0x03)];
    EXPECT_TRUE(same_words(whole, 0, whole.word_length()));
}

TEST_F(BlockTransferTest, WritesFollowTheConfiguration) {
    connected(plain_settings());
    const DataBlock& b = kDataBlocks[find_block(0x45)];
    // A copy, not a reference: the PBX's data changes with the write, and the old slave half is
    // needed for the comparison.
    const SystemDataImage before = pbx.data();
    fill_image(0x11);
    // A write takes the units from the image's configuration, not from the PBX, which has both
    // here; 0 limits it to the master's half.
    image.set_system_configuration(0);
    EXPECT_EQ(write_block(link, image, find_block(0x45)), BlockResult::transferred);
    EXPECT_TRUE(same_words(b, 0, master_words(b)));
    const auto theirs = pbx.data().block_words(b);
    const auto old = before.block_words(b);
    // ASSERT stops at the first differing word instead of reporting each one.
    for (std::size_t i = master_words(b); i < b.word_length(); ++i) ASSERT_EQ(theirs[i], old[i]);
    image.set_system_configuration(1);
    fill_image(0x22);
    write_block(link, image, find_block(0x45));
    EXPECT_TRUE(same_words(b, master_words(b), b.word_length() - master_words(b)));
    // The master's half still holds 0x11 from the first write, although the image now holds 0x22
    // throughout. That shows the second write sent the slave's half alone.
    EXPECT_TRUE(pbx.data().block_words(b)[0] == 0x1111);
}

TEST_F(BlockTransferTest, WholeWriteLeavesThePbxHoldingTheImage) {
    connected(plain_settings());
    image = pbx.data();
    // Starting from the PBX's own data, one word per block is changed, so a block left out of the
    // write would differ in its first word.
    for (const DataBlock& b : kDataBlocks) image.block_words(b).set(0, 0x5A5A);
    image.set_system_configuration(2);
    EXPECT_EQ(write_all_blocks(link, image), TransferResult::done);
    for (const DataBlock& b : kDataBlocks) EXPECT_TRUE(same_words(b, 0, b.word_length())) << +b.id;
    EXPECT_EQ(image.progress_done(), transfer_word_total(2));
    const BlockId list[] = {0x18};
    EXPECT_EQ(save_screen_blocks(link, image, list, true), TransferResult::done);
    EXPECT_EQ(trimmed_row(screen, 24), "Save completed");
}

TEST_F(BlockTransferTest, F8StopsAWholeReadBetweenBlocks) {
    connected(plain_settings());
    fill_image(0xEE);
    // The key is due at once, yet the read looks for it only after a whole block, so block 0 is
    // complete and block 1 untouched.
    terminal.type_at(KEY_F8, clock.now());
    EXPECT_EQ(read_all_blocks(link, image), TransferResult::stopped);
    EXPECT_TRUE(same_words(kDataBlocks[0], 0, kDataBlocks[0].word_length()));  // the first block
    EXPECT_TRUE(all_equal(kDataBlocks[1], 0, kDataBlocks[1].word_length(), 0xEEEE));
}

TEST_F(BlockTransferTest, SilenceIsACommunicationErrorAndARefusalAParameterError) {
    auto s = plain_settings();
    s.faults.refused_tables = {{0x03, 9}};
    connected(s);
    // The refused block stands in the middle: 0x04 goes through, 0x03 is refused with reason 9 and
    // ends the list.
    const BlockId ids[] = {0x04, 0x03, 0x05};
    EXPECT_EQ(read_screen_blocks(link, image, ids), TransferResult::stopped);
    EXPECT_EQ(trimmed_row(screen, 24), "Abort system data saving");
    EXPECT_EQ(terminal.beeps(), 1);
    // Called directly, the single-block read returns the refusal to its caller, without the list's
    // closing message.
    EXPECT_EQ(read_block(link, image, find_block(0x03)), BlockResult::refused);
}

// "Unit not installed" (reason 3) passes over a chunk of an absent unit's half and nothing
// else: a block of the whole system refused so is neither read nor written, and says so.
TEST_F(BlockTransferTest, UnitNotInstalledPassesOverOnlyAnAbsentUnitsHalf) {
    const DataBlock& whole = kDataBlocks[find_block(0x28)];
    // The test means nothing with a divided block, where reason 3 can be passed over, so the
    // table's entry is checked first.
    ASSERT_FALSE(whole.divided_by_unit());
    auto s = plain_settings();
    s.faults.refused_tables = {{0x28, 3}};
    connected(s);
    fill_image(0x5A);
    image.set_system_configuration(2);
    EXPECT_EQ(read_block(link, image, find_block(0x28)), BlockResult::refused);
    EXPECT_EQ(write_block(link, image, find_block(0x28)), BlockResult::refused);
    // Equal words would mean that the read or the write had gone through after all, since the
    // image was filled with 0x5A.
    EXPECT_FALSE(same_words(whole, 0, whole.word_length()));
    const BlockId list[] = {0x27, 0x28, 0x3D};
    EXPECT_EQ(write_screen_blocks(link, image, list), TransferResult::stopped);
    EXPECT_EQ(trimmed_row(screen, 24), "Abort system data loading");
    const DataBlock& after = kDataBlocks[find_block(0x3D)];
    EXPECT_FALSE(same_words(after, 0, after.word_length()));  // the write stopped at 0x28
    EXPECT_EQ(write_all_blocks(link, image), TransferResult::stopped);
    EXPECT_EQ(terminal.beeps(), 0);  // no Parameter error: the list's message tells it

    // A PBX without its slave refuses the slave's chunks with reason 3: the write of a
    // two-unit image passes over them and ends well, the master's half written.
    replace_pbx(sim::Units::Master);
    connected(plain_settings());
    // Taken after the exchange of the PBX, so it is the new one's data that the slave's half is
    // compared with.
    const SystemDataImage before = pbx.data();
    const DataBlock& halves = kDataBlocks[find_block(0x45)];
    // The image still says configuration 2, so the slave's chunks are really sent and refused, not
    // left out beforehand.
    EXPECT_EQ(write_block(link, image, find_block(0x45)), BlockResult::transferred);
    EXPECT_TRUE(same_words(halves, 0, master_words(halves)));
    // The spans here are of bytes, hence twice the word count to reach the slave's half.
    EXPECT_TRUE(std::ranges::equal(pbx.data().block_bytes(halves).subspan(2 * master_words(halves)),
                                   before.block_bytes(halves).subspan(2 * master_words(halves))));
    EXPECT_EQ(write_all_blocks(link, image), TransferResult::done);
}

TEST_F(BlockTransferTest, StalledPbxGivesCommunicationError) {
    auto s = plain_settings();
    s.faults.stall_after = 3;
    connected(s);
    EXPECT_EQ(write_all_blocks(link, image), TransferResult::stopped);
    // One beep for the whole transfer: the first failure ends it, and the remaining blocks are not
    // tried.
    EXPECT_EQ(terminal.beeps(), 1);
}

TEST_F(BlockTransferTest, LinkLostInTheMiddleOfATransferLeavesTheBlocksReadSoFar) {
    auto s = plain_settings();
    s.faults.close_after = 14;  // two probes, the ten chunks of the first block, two more
    connected(s);
    fill_image(0xEE);
    EXPECT_THROW(read_all_blocks(link, image), LinkLost);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_TRUE(same_words(kDataBlocks[0], 0, kDataBlocks[0].word_length()));
    // A block far down the table is checked, not block 1, since the two further chunks may already
    // have changed that one.
    EXPECT_TRUE(all_equal(kDataBlocks[57], 0, kDataBlocks[57].word_length(), 0xEEEE));
}

TEST_F(BlockTransferTest, ProbeGivesTheUnitsThatAnswer) {
    for (auto [units, expected] : {std::pair{sim::Units::Both, SystemConfiguration::both},
                                   std::pair{sim::Units::Master, SystemConfiguration::master_only},
                                   std::pair{sim::Units::Slave, SystemConfiguration::slave_only}}) {
        replace_pbx(units);
        connected(plain_settings());
        EXPECT_EQ(probe_units(link), expected);
        // Each round gives the link back, so the next PBX is met by a new login.
        release_active_link(link);
    }
}

}  // namespace
}  // namespace e7700::testing
