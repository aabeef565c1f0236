// SPDX-License-Identifier: MIT
#include "sysdata/image.h"

#include <gtest/gtest.h>

#include <memory>

namespace e7700 {
namespace {

// Checks the system data image as one block of 53,216 bytes that is read and written as bytes,
// words, double words and records. It starts zeroed, stores values little-endian, and ends the
// process when an offset, record or block number is out of range. WordSpan, the view behind the
// record access, is tested last.
TEST(SystemDataImage, StartsAllZero) {
    auto img = std::make_unique<SystemDataImage>();
    for (std::uint8_t b : img->all_bytes()) ASSERT_EQ(b, 0);
    EXPECT_EQ(img->all_bytes().size(), 53'216u);
}

TEST(SystemDataImage, WordsAreLittleEndianAtTheirOffsets) {
    auto img = std::make_unique<SystemDataImage>();
    img->set_word(0x44DE, 0x1234);
    EXPECT_EQ(img->byte(0x44DE), 0x34);
    EXPECT_EQ(img->byte(0x44DF), 0x12);
    EXPECT_EQ(img->system_data_present(), 0x1234);
    // The low word comes first, so 0xC3D4 lands at 0x9270 and 0xA1B2 two bytes further on.
    img->set_dword(image_offset::progress_total, 0xA1B2C3D4);
    EXPECT_EQ(img->word(0x9270), 0xC3D4);
    EXPECT_EQ(img->word(0x9272), 0xA1B2);
    img->set_system_configuration(2);
    EXPECT_EQ(img->word(2), 2);
    img->set_current_unit(1);
    EXPECT_EQ(img->word(0x2ABE), 1);
    img->set_word(image_offset::page_modified, 1);
    EXPECT_EQ(img->word(0x87BE), 1);
    // The last offset at which a whole word fits.
    img->set_word(SystemDataImage::kSize - 2, 0xBEEF);
    EXPECT_EQ(img->word(SystemDataImage::kSize - 2), 0xBEEF);
}

TEST(SystemDataImage, RecordsStartAtTheirOffsets) {
    auto img = std::make_unique<SystemDataImage>();
    const DataBlock& pool = SystemDataImage::block(0xC3);
    // Records are 10 bytes, so word 4 is the last one of the record and starts 8 bytes into it.
    img->record_words(pool, 1599).set(4, 0xCAFE);
    EXPECT_EQ(img->word(0x44E0 + 1599 * 10 + 8), 0xCAFE);
    const DataBlock& single = SystemDataImage::block(0x09);
    EXPECT_EQ(img->record_words(single, 0).size(), 19u);
    EXPECT_EQ(img->block_words(SystemDataImage::block(0xA7)).size(), 3200u);
}

TEST(SystemDataImageDeathTest, OffsetsOutsideTheImageStop) {
    SystemDataImage img;
    // The word's first byte would still be inside, its second would not. EXPECT_DEATH runs the
    // statement in a child process, and the empty pattern accepts any message.
    EXPECT_DEATH(img.word(SystemDataImage::kSize - 1), "");
    EXPECT_DEATH(img.set_byte(SystemDataImage::kSize, 1), "");
    EXPECT_DEATH(img.record_words(SystemDataImage::block(0x01), 100), "");
    EXPECT_DEATH(SystemDataImage::block(0x0B), "");
}

TEST(WordSpan, StaysWithinItsBytes) {
    // Five bytes make two words; the fifth is ignored. Word 1 is built from the bytes 3 and 4, so
    // 0x0403, and subspan clips its length where set stops the process.
    std::uint8_t raw[5] = {1, 2, 3, 4, 5};
    WordSpan w{std::span<std::uint8_t>(raw)};
    EXPECT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1], 0x0403);
    EXPECT_EQ(w.subspan(1, 10).size(), 1u);
    EXPECT_EQ(w.subspan(5, 1).size(), 0u);
    EXPECT_DEATH(w.set(2, 0), "");
}

}  // namespace
}  // namespace e7700
