#include "sysdata/block_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "sysdata/image.h"
#include "sysdata/screen_block_lists.h"

namespace e7700 {
namespace {

// The database file layout, written down independently of the block table:
// block id, image offset, length, file offset.
struct FileRow {
    int id;
    std::size_t image_offset;
    std::size_t length;
    std::size_t file_offset;
};
constexpr FileRow kFileLayout[] = {
    {0x01, 0x8A98, 1400, 32},     {0x02, 0xBF56, 1000, 1432},  {0x03, 0x90EE, 256, 2432},
    {0x04, 0x9010, 14, 2688},     {0x05, 0x010E, 1280, 2702},  {0x06, 0x442E, 6, 3982},
    {0x07, 0xCF0A, 162, 3988},    {0x08, 0x0082, 140, 4150},   {0x09, 0xBA46, 38, 4290},
    {0x0A, 0x0004, 4, 4328},      {0x0C, 0x3AF0, 120, 4332},   {0x0D, 0x0712, 400, 4452},
    {0x0E, 0x001E, 100, 4852},    {0x0F, 0x3B70, 120, 4952},   {0x10, 0x3DEE, 1600, 5072},
    {0x11, 0x89E8, 128, 6672},    {0x12, 0x91F0, 96, 6800},    {0x13, 0x4434, 18, 6896},
    {0x14, 0xBA16, 8, 6914},      {0x15, 0x2ABA, 4, 6922},     {0x16, 0x3B68, 8, 6926},
    {0x18, 0x9250, 32, 6934},     {0x19, 0xCFBE, 32, 6966},    {0x1A, 0x0902, 16, 6998},
    {0x1B, 0xBA1E, 32, 7014},     {0x1C, 0x9024, 128, 7046},   {0x1D, 0xCF06, 4, 7174},
    {0x1E, 0xCEF6, 16, 7178},     {0x1F, 0x8360, 16, 7194},    {0x20, 0xBB1C, 4, 7210},
    {0x21, 0x448C, 64, 7214},     {0x22, 0xB9D4, 64, 7278},    {0x23, 0xB9A4, 48, 7342},
    {0x24, 0xC33E, 3000, 7390},   {0x25, 0x0912, 8000, 10390}, {0x26, 0x2B08, 1000, 18390},
    {0x27, 0xBA6C, 20, 19390},    {0x28, 0xB878, 40, 19410},   {0x3D, 0x8370, 8, 19450},
    {0x3E, 0xCFAE, 16, 19458},    {0x3F, 0x2A9A, 16, 19474},   {0x40, 0xBA80, 4, 19490},
    {0x41, 0xBA3E, 8, 19494},     {0x43, 0x8A68, 48, 19502},   {0x44, 0xBB24, 48, 19550},
    {0x45, 0xB8A2, 256, 19598},   {0x46, 0x2852, 512, 19854},  {0x47, 0x87C4, 512, 20366},
    {0x49, 0x89C4, 32, 20878},    {0x4C, 0x2EF0, 3072, 20910}, {0x4D, 0xAC78, 3072, 23982},
    {0x4E, 0x3BEA, 512, 27054},   {0x4F, 0xAB78, 256, 27566},  {0x50, 0x060E, 256, 27822},
    {0x51, 0x8578, 512, 28078},   {0x52, 0x8378, 512, 28590},  {0xA7, 0x9278, 6400, 29102},
    {0xC3, 0x44E0, 16000, 35502},
};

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
    for (const WorkVariable& v : kWorkVariables) spans.emplace_back(v.offset, v.offset + v.bytes);
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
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
    EXPECT_EQ(transfer_word_total(0), (all - divided / 2) / 2);
    EXPECT_EQ(transfer_word_total(1), transfer_word_total(0));
    EXPECT_LT(transfer_word_total(0), transfer_word_total(2));
}

TEST(ScreenBlockLists, ListsAreZeroTerminatedAndKnown) {
    for (std::size_t i = 0; i < kScreenBlockLists.size(); ++i) {
        const ScreenBlockLists& s = kScreenBlockLists[i];
        EXPECT_EQ(static_cast<std::size_t>(s.screen), i);
        for (auto list : {s.load, s.save}) {
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list.back(), 0);
            for (std::size_t k = 0; k + 1 < list.size(); ++k) EXPECT_GE(find_block(list[k]), 0);
        }
        // Every saved block is also loaded.
        for (std::size_t k = 0; k + 1 < s.save.size(); ++k) {
            EXPECT_NE(std::find(s.load.begin(), s.load.end(), s.save[k]), s.load.end());
        }
    }
    const auto& dss = screen_block_lists(ProgrammingScreen::dss);
    EXPECT_EQ(block_ids(dss.save).size(), 4u);
    EXPECT_EQ(block_ids(screen_block_lists(ProgrammingScreen::timer).load).front(), 0x13);
    EXPECT_EQ(std::vector<BlockId>(dss.load.begin(), dss.load.end()),
              (std::vector<BlockId>{0x03, 0x04, 0x06, 0x08, 0x49, 0x4E, 0x4F, 0xC3, 0}));
    EXPECT_EQ(std::vector<BlockId>(dss.save.begin(), dss.save.end()),
              (std::vector<BlockId>{0x49, 0x4E, 0x4F, 0xC3, 0}));
}

}  // namespace
}  // namespace e7700
