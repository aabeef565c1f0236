// SPDX-License-Identifier: MIT
// The factory configuration, read back through the tool's own codecs.
#include "sim/factory_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sysdata/codecs.h"

namespace e7700::sim {
namespace {

// Reads numbers and key captions out of the built-in configuration image and checks them as the
// text the tool would show. Each test builds its own image, turns stored words into fixed-width
// text and, for extension and floating numbers, looks that text up again, so encoder and lookup
// must agree. The blank that pads a three-digit number is part of the compared text.
std::string ext_text(const SystemDataImage& image, std::uint16_t word) {
    char cell[kExtNumberWidth];
    ext_number_to_text(image, word, cell);
    return std::string(cell, kExtNumberWidth);
}

// Port p belongs to jack p / 2 + 1; even ports have first digit 1, odd ones 2. So port 127 is jack
// 64 and reads 264. The set catches duplicates: two equal texts would leave it smaller than the
// port count.
TEST(FactoryData, EveryPortHasItsOwnValidExtensionNumber) {
    const auto image = factory_image();
    const auto numbers = image.block_words(SystemDataImage::block(kExtNumberBlock));
    std::set<std::string> seen;
    for (std::size_t p = 0; p < kPortCount; ++p) {
        const std::string text = ext_text(image, numbers[p]);
        EXPECT_TRUE(ext_number_is_valid(image, text)) << p << " '" << text << "'";
        EXPECT_EQ(find_port_by_ext_number(image, text), p) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), kPortCount);
    EXPECT_EQ(ext_text(image, numbers[0]), "101 ");
    EXPECT_EQ(ext_text(image, numbers[1]), "201 ");
    EXPECT_EQ(ext_text(image, numbers[64]), "133 ");  // jack 33: the slave's first
    EXPECT_EQ(ext_text(image, numbers[127]), "264 ");
}

TEST(FactoryData, FloatingNumbersAndFeatureCodesDoNotCollide) {
    const auto image = factory_image();
    const auto floating = image.block_words(SystemDataImage::block(kFloatingNumberBlock));
    EXPECT_EQ(ext_text(image, floating[6]), "380 ");  // the modem
    for (std::size_t i = 0; i < floating.size(); ++i) {
        const auto f = find_floating_number(image, ext_text(image, floating[i]));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->position, i);
        EXPECT_FALSE(find_port_by_ext_number(image, ext_text(image, floating[i])));
    }
    // Flexible numbering: no code is the start of another.
    const auto flex = image.block_words(SystemDataImage::block(kLeadingDigitBlock));
    std::vector<std::string> codes;
    for (std::size_t f = 0; f < 53; ++f) {
        char out[3];
        const auto n = counted_digits_to_text(flex.subspan(f, 1), kDialDigits, out);
        // A count of zero marks an unassigned code and is left out; 40 of the 53 words are
        // expected to hold one.
        if (n) codes.emplace_back(out, n);
    }
    EXPECT_EQ(codes.size(), 3u + 3u + 34u);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        for (std::size_t j = 0; j < codes.size(); ++j) {
            if (i != j) {
                // rfind with start 0 can match only at the very beginning, so 0 means that
                // codes[i] is a prefix of codes[j]. Two equal codes fail here as well.
                EXPECT_NE(codes[j].rfind(codes[i], 0), 0u) << codes[i] << " " << codes[j];
            }
        }
    }
    EXPECT_EQ(flex[3], 0x0FFF);  // an empty extension block
}

TEST(FactoryData, PoolIsFreeAndKeysAreWhatTheScreensShow) {
    const auto image = factory_image();
    EXPECT_EQ(free_pool_records(image, 0), kPoolRecordsPerUnit);
    EXPECT_EQ(free_pool_records(image, 1), kPoolRecordsPerUnit);
    char cell[40] = {};
    const auto& co_keys = SystemDataImage::block(0x4C);
    key_to_text(image, image.record_words(co_keys, 0)[0], 0, cell);
    EXPECT_EQ(std::string(cell, 8), "00/1/01 ");
    // Word 11 of record 32 shows 24, that is 12 + 11 + 1: the numbering runs on from the other
    // unit instead of starting again at 01.
    key_to_text(image, image.record_words(co_keys, 32)[11], 1, cell);
    EXPECT_EQ(std::string(cell, 8), "00/1/24 ");
    key_to_text(image, image.record_words(co_keys, 0)[12], 0, cell);
    EXPECT_EQ(std::string(cell, 5), "02/ /");
    const auto& dss = SystemDataImage::block(0x4E);
    key_to_text(image, image.record_words(dss, 5)[1], 1, cell);
    EXPECT_EQ(std::string(cell, 9), "01/ /134 ");
    EXPECT_EQ(image.system_configuration(), 2);
}

}  // namespace
}  // namespace e7700::sim
