// SPDX-License-Identifier: MIT
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace e7700 {
namespace {

TEST(Cp437, EveryByteAbove0x7EHasItsOwnGlyphAndMapsBack) {
    std::set<char32_t> seen;
    for (int b = 0x7F; b <= 0xFF; ++b) {
        const char32_t c = cp437_to_unicode[static_cast<std::size_t>(b)];
        EXPECT_TRUE(seen.insert(c).second) << std::hex << b;
        EXPECT_EQ(unicode_to_cp437(c), b) << std::hex << b;
    }
}

TEST(Cp437, LineAndBlockCharactersAndUtf8) {
    EXPECT_EQ(cp437_to_unicode[0xC4], U'─');
    EXPECT_EQ(cp437_to_unicode[0xC5], U'┼');
    EXPECT_EQ(cp437_to_unicode[0xDB], U'█');
    EXPECT_EQ(cp437_to_unicode[0x00], U' ');
    EXPECT_STREQ(cp437_utf8(0xB3).data(), "\xe2\x94\x82");
    EXPECT_STREQ(cp437_utf8('A').data(), "A");
    // 0x82 is U+00E9, two bytes in UTF-8, where 0xB3 above (U+2502) takes three.
    EXPECT_STREQ(cp437_utf8(0x82).data(), "\xc3\xa9");
    // A character outside the code page gives no byte.
    EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
}

// Data bytes become text no terminal acts on, and each byte but NUL can be told back.
TEST(Cp437, TextOfDataBytesHasNoControlCharacterAndEveryByteItsOwnGlyph) {
    EXPECT_EQ(cp437_text("\x82\x1b[2J\x07\x9b"), "é←[2J•¢");
    std::string all;
    for (int b = 1; b <= 0xFF; ++b) all.push_back(static_cast<char>(b));
    const std::string text = cp437_text(all);
    std::set<char32_t> glyphs;
    for (int b = 1; b <= 0xFF; ++b) {
        EXPECT_TRUE(glyphs.insert(cp437_to_unicode[static_cast<std::size_t>(b)]).second) << b;
    }
    for (unsigned char c : text) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << int(c);
}

// What a script reads from e7700ctl and hands back to it comes back to the same bytes.
TEST(Cp437, TheBytesOfATextAreThoseItsGlyphsShow) {
    std::string all;
    for (int b = 1; b <= 0xFF; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(cp437_bytes(cp437_text(all)), all);
    EXPECT_EQ(cp437_bytes("é←[2J•¢"), "\x82\x1b[2J\x07\x9b");
    EXPECT_EQ(cp437_bytes(""), "");
    const char* not_shown[] = {
        "\xe2\x82\xac",      // a character no byte shows (€)
        "\xc3",              // a sequence cut off
        "\xc0\xa0",          // an overlong blank
        "\xed\xa0\x80",      // a surrogate
        "\xf0\x9f\x98\x80",  // beyond the code page's plane
        "a\x80",             // a stray continuation byte
        "\t",                // a control character, not a glyph
    };
    for (const char* text : not_shown) EXPECT_EQ(cp437_bytes(text), std::nullopt) << text;
}

}  // namespace
}  // namespace e7700
