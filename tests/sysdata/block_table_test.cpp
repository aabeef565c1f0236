// SPDX-License-Identifier: MIT
#include "sysdata/block_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "files/file_layout.h"
#include "sysdata/image.h"

namespace e7700 {
namespace {

using test::kFileLayout;

// Holds the block table to the rules its users count on: shapes that divide evenly into chunks and
// units, image ranges that do not overlap, unique ids and fixed totals. The order of the rows
// matters too, since a lookup returns the row's index and the database file stores the blocks in
// that order. Changing the size of one row therefore moves the file offset of every row after it
// and alters the totals.
TEST(BlockTable, RowsHaveConsistentShapes) {
    for (const DataBlock& b : kDataBlocks) {
        SCOPED_TRACE(testing::Message() << "block 0x" << std::hex << int(b.id));
        EXPECT_EQ(b.bytes, b.record_count() * b.words_per_record * 2u);
        EXPECT_GE(b.chunk, 1);
        EXPECT_LE(b.chunk * b.words_per_record, 100) << "one chunk is at most 100 words";
        EXPECT_EQ(b.record_count() % b.chunk, 0u);
        if (b.divided_by_unit()) {
            EXPECT_EQ(b.first_unit * 2u, b.records);
            EXPECT_EQ(b.first_unit % b.chunk, 0);
        }
        if (b.records == 0) {
            EXPECT_EQ(b.chunk, 1);
        }
    }
}

TEST(BlockTable, BlocksLieInsideTheImageWithoutOverlap) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t total = 0;
    for (const DataBlock& b : kDataBlocks) {
        EXPECT_LE(b.offset + b.bytes, SystemDataImage::kSize);
        EXPECT_EQ(b.offset % 2, 0) << "block 0x" << std::hex << int(b.id);
        spans.emplace_back(b.offset, b.offset + b.bytes);
        total += b.bytes;
    }
    // Work variables share the image, so they join the overlap check, but they are not data blocks
    // and stay out of the total.
    for (const WorkVariable& v : kWorkVariables) spans.emplace_back(v.offset, v.offset + v.bytes);
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        // Ends are exclusive, so ranges may touch. Once sorted by start, comparing neighbours is
        // enough to find an overlap.
        EXPECT_LE(spans[i - 1].second, spans[i].first)
            << "overlap at 0x" << std::hex << spans[i].first;
    }
    EXPECT_EQ(total, kDataBlockTotalBytes);
    EXPECT_EQ(total, 51'470u);
    EXPECT_EQ(image_offset::system_configuration, 2u);
}

TEST(BlockTable, IdsAreUniqueAndFound) {
    std::set<int> ids;
    for (std::size_t i = 0; i < kDataBlocks.size(); ++i) {
        EXPECT_TRUE(ids.insert(kDataBlocks[i].id).second);
        EXPECT_EQ(find_block(kDataBlocks[i].id), static_cast<int>(i));
    }
    // 0x1C3 and -1 do not fit in a byte; they must be unknown, not cut down to 0xC3 and 0xFF.
    for (int unknown : {0x00, 0x0B, 0x17, 0x29, 0x3C, 0x42, 0x48, 0x4A, 0x4B, 0xFF, 0x1C3, -1}) {
        EXPECT_EQ(find_block(unknown), -1) << unknown;
    }
}

TEST(BlockTable, FollowsTheDatabaseFileLayout) {
    ASSERT_EQ(std::size(kFileLayout), kDataBlocks.size());
    std::size_t file_offset = 32;  // comment and configuration word come first
    for (std::size_t i = 0; i < kDataBlocks.size(); ++i) {
        const DataBlock& b = kDataBlocks[i];
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        EXPECT_EQ(b.id, kFileLayout[i].id);
        EXPECT_EQ(b.offset, kFileLayout[i].image_offset);
        EXPECT_EQ(b.bytes, kFileLayout[i].length);
        EXPECT_EQ(file_offset, kFileLayout[i].file_offset);
        // Blocks follow each other in the file without gaps, whatever their image offsets, so the
        // end is 32 + 51,470 = 51,502.
        file_offset += b.bytes;
    }
    EXPECT_EQ(file_offset, 51'502u);
}

TEST(BlockTable, TransferWordTotal) {
    std::size_t all = 0, divided = 0;
    for (const DataBlock& b : kDataBlocks) {
        all += b.bytes;
        if (b.divided_by_unit()) divided += b.bytes;
    }
    EXPECT_EQ(transfer_word_total(2), all / 2);
    EXPECT_EQ(transfer_word_total(2), 25'735u);
    // With 2 every block counts in full, 51,470 / 2 = 25,735 words. With 0 or 1 only half of each
    // block divided by unit counts, and both give the same total because the halves are equal.
    EXPECT_EQ(transfer_word_total(0), (all - divided / 2) / 2);
    EXPECT_EQ(transfer_word_total(1), transfer_word_total(0));
    EXPECT_LT(transfer_word_total(0), transfer_word_total(2));
}

}  // namespace
}  // namespace e7700
