// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sysdata/text_routines.h"
#include "sysdata/time_of_day.h"

namespace e7700 {
namespace {

// Checks a packed time word against its text form in both directions, then the text helpers for
// blanks, numbers, in-place editing and hex. Most tests run a table of cases through one routine
// and compare exact results, including the bytes that must stay untouched. time_text turns a word
// into a string for the decode table and also feeds the round trip in the encode test. Its ten
// characters hold the longest form, nine characters such as "1/11:59/0", plus the terminator. The
// x fill holds no zero, so the terminator must come from time_to_text.
std::string time_text(std::uint16_t word, bool hour_only) {
    std::array<char, 10> cell;
    cell.fill('x');
    time_to_text(word, hour_only, cell);
    return std::string(cell.data());
}

TEST(TimeOfDay, Decode) {
    struct Case {
        std::uint16_t word;
        bool hour_only;
        std::string text;
    };
    // Bit 15 is the first field and bit 14 the last; the hour and minutes between them are two
    // decimal digits, one per nibble. So 0x8000 | 0x1100 | 0x59 reads 1, 11:59, 0. In 0xFFFF each
    // units nibble is 15, and '0' + 15 is '?'.
    const Case cases[] = {
        {0x0900, false, "0/09:00/0"},
        {0x4500, false, "0/05:00/1"},
        {0x8000 | 0x1100 | 0x59, false, "1/11:59/0"},
        {0xC000 | 0x1200 | 0x30, false, "1/12:30/1"},
        {0x4500, true, "0/05/1"},
        {0x8000 | 0x1000, true, "1/10/0"},
        {0xFFFF, false, "1/3?:7?/1"},  // corrupt fields keep their positions
        {0xFFFF, true, "1/3?/1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(time_text(c.word, c.hour_only), c.text) << std::hex << c.word;
}

TEST(TimeOfDay, Encode) {
    struct Case {
        std::string text;
        bool hour_only;
        std::uint16_t before, after;
    };
    // Each result depends on the word held before, because bits outside the written fields
    // survive: 0xFFFF with "1/12:34/0" keeps bit 7, so minutes 0x34 become 0xB4.
    const Case cases[] = {
        {"1/09:00/0", false, 0x0000, 0x8900},
        {"1/11:59/1", false, 0x0000, 0xD159},
        {"1/05/1", true, 0x00AB, 0xC5AB},      // hour only: minutes untouched
        {"0/12:34/1", false, 0xC915, 0x4915},  // "0" clears only bit 15
        {"0/12:34/1", false, 0x4915, 0x4915},
        {"1/12:34/0", false, 0xFFFF, 0x92B4},  // bit 7 is no field: kept
        {"1", false, 0xFFFF, 0x8080},          // a short text gives zero fields
        // Parts typed with one digit are that number, whichever place the digit took.
        {"1/9 :5 /1", false, 0x0000, 0xC905},
        {"1/ 9: 5/0", false, 0x0000, 0x8905},
        {"1/  :  /0", false, 0x1234, 0x8000},
        {"1/7 /1", true, 0x0000, 0xC700},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_to_time(c.text, c.before, c.hour_only), c.after) << c.text;
    }
    // Round trip from word to text and back. The masks leave only decimal digits in each nibble;
    // the last step, w = 0x7FF8, gives 0xD958, or "1/19:58/1". Bit 15 is always set because a
    // leading "0" would leave the other fields at the earlier word, here 0.
    for (std::uint16_t w = 0; w < 0x8000; w += 0x0111) {
        const std::uint16_t valid =
            static_cast<std::uint16_t>(0x8000 | (w & 0x4000) | (w & 0x1900) | (w & 0x0059));
        EXPECT_EQ(text_to_time(time_text(valid, false), 0, false), valid) << std::hex << valid;
    }
}

TEST(TextRoutines, BlankAndRange) {
    EXPECT_TRUE(is_blank(""));
    EXPECT_TRUE(is_blank("   "));
    // The explicit length puts the x inside the view, so this shows that the scan ends at the zero
    // byte.
    EXPECT_TRUE(is_blank(std::string_view("  \0x", 4)));
    EXPECT_FALSE(is_blank(" a "));
    EXPECT_TRUE(is_blank_n("  x", 2));
    EXPECT_FALSE(is_blank_n("  x", 3));
    // A text shorter than the count is not blank, even if all it has is blanks.
    EXPECT_FALSE(is_blank_n(" ", 2));
    EXPECT_TRUE(in_range(" 25", 25, 99));
    EXPECT_TRUE(in_range("99", 25, 99));
    EXPECT_FALSE(in_range("24", 25, 99));
    EXPECT_FALSE(in_range("100", 25, 99));
    // An empty text counts as 0, so it passes any range that includes 0.
    EXPECT_TRUE(in_range("", 0, 0));
    EXPECT_EQ(decimal_value("-12x"), -12);
    EXPECT_EQ(decimal_value("99999999999999999999"), 99'999'999);
}

TEST(TextRoutines, SqueezeTrimReplaceFill) {
    struct Case {
        std::string text;
        std::size_t n;
        std::string squeezed, to_end;
        std::size_t kept;
    };
    const Case cases[] = {
        {"a b c!", 5, "abc  !", std::string("abc\0\0!", 6), 3},
        {"   ", 3, "   ", std::string(3, '\0'), 0},
        {"ab", 2, "ab", "ab", 2},
        {"a b", 10, "ab ", std::string("ab\0", 3), 2},  // n beyond the text: clipped
    };
    // Both routines edit in place, so each gets its own copy. They close the gaps within the first
    // n characters and return how many remain; one pads with blanks, the other with zero bytes.
    // The "!" at index 5 lies beyond n = 5 and stays.
    for (const Case& c : cases) {
        std::string a = c.text, b = c.text;
        EXPECT_EQ(squeeze_blanks(a, c.n), c.kept);
        EXPECT_EQ(a, c.squeezed);
        EXPECT_EQ(squeeze_blanks_to_end(b, c.n), c.kept);
        EXPECT_EQ(b, c.to_end);
    }

    // Trailing blanks and zero bytes both become zeros, while the blank between b and c stays.
    std::string t = std::string("ab c \0 ", 7);
    trim_right(t, 7);
    EXPECT_EQ(t, std::string("ab c\0\0\0", 7));
    std::string u = "  ";
    trim_right(u, 2);
    EXPECT_EQ(u, std::string(2, '\0'));

    std::array<char, 6> out;
    out.fill('x');
    // No terminator is written: the two x after the four copied characters remain.
    replace_char(out, "P12P", 'P', ',');
    EXPECT_EQ(std::string(out.data(), 6), ",12,xx");
    replace_char(std::span<char>(out).first(2), "abcdef", 'a', 'b');
    EXPECT_EQ(std::string(out.data(), 6), "bb2,xx");

    // A terminator follows the blanks when the span has room for it; the three-character span
    // below is filled with blanks and gets none.
    fill_blank(out, 3);
    EXPECT_EQ(std::string(out.data(), 4), std::string("   \0", 4));
    out.fill('x');
    fill_blank(std::span<char>(out).first(3), 5);  // stays inside the span
    EXPECT_EQ(std::string(out.data(), 6), "   xxx");
}

TEST(TextRoutines, Hex) {
    struct Case {
        std::string text;
        std::uint16_t word;
        std::uint8_t byte;
        std::uint32_t along;
    };
    // Word and byte keep the low digits of a long text, so "12345" gives 0x2345 and 0x45.
    const Case cases[] = {
        {"1a2B", 0x1A2B, 0x2B, 0x1A2B},
        {"ffffZ", 0xFFFF, 0xFF, 0xFFFF},
        {"12345", 0x2345, 0x45, 0x12345},
        {"123456789", 0x6789, 0x89, 0x1234567},  // hex_to_long takes 7 digits
        {"12 ", 0x12, 0x12, 0},                  // a blank after a digit: 0
        {" 12", 0, 0, 0},
        {"", 0, 0, 0},
        {"g1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex_to_word(c.text), c.word) << c.text;
        EXPECT_EQ(hex_to_byte(c.text), c.byte) << c.text;
        EXPECT_EQ(hex_to_long(c.text), c.along) << c.text;
    }
    std::array<char, 5> hex;
    word_to_hex(0xA0F, hex);
    EXPECT_EQ(std::string(hex.data()), "0A0F");
    EXPECT_EQ(text_checksum("AB"), 0x83);
    // The sum wraps at one byte: 3 * 0xFF = 0x2FD, which leaves 0xFD.
    EXPECT_EQ(text_checksum(std::string(3, '\xFF')), 0xFD);
}

}  // namespace
}  // namespace e7700
