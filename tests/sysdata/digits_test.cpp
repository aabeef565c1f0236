// SPDX-License-Identifier: MIT
#include "sysdata/digits.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sysdata/bit_fields.h"

namespace e7700 {
namespace {

// Checks the bit-field helpers and the packed-digit codecs against tables of stored words and
// texts. A word holds four 4-bit codes, the first digit in the highest nibble, and a DigitTable
// maps codes to symbols. The tests build on each other: bit fields, then the symbol tables, then
// plain digit runs, then runs whose first nibble is a count. The run tests keep their words in the
// Words helper as little-endian bytes.
TEST(BitFields, GetAndSet) {
    struct Case {
        std::uint16_t word, mask;
        unsigned shift;
        std::uint16_t value, after, got;
    };
    // The mask is given unshifted: mask 0x7 at shift 6 covers 0x01C0, so writing 0 into 0xFFFF
    // leaves 0xFE3F and writing 5 into 0 gives 0x0140.
    const Case cases[] = {
        {0x0000, 0x7, 6, 5, 0x0140, 0x0},
        {0xFFFF, 0x7, 6, 0, 0xFE3F, 0x7},
        {0x1234, 0xF, 12, 0xA, 0xA234, 0x1},
        {0x1234, 0x3F, 0, 0x15, 0x1215, 0x34},
        // The value is not masked: a wide value spills beside the field.
        {0x0000, 0x1, 4, 0x3, 0x0030, 0x0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set_bits(c.word, c.mask, c.shift, c.value), c.after) << std::hex << c.word;
        // Reads the field from the word before the change, which is why the first row expects 0
        // and not 5.
        EXPECT_EQ(get_bits(c.word, c.mask, c.shift), c.got) << std::hex << c.word;
    }
}

struct Words {
    std::array<std::uint8_t, 8> bytes{};
    explicit Words(std::array<std::uint16_t, 4> w) {
        for (std::size_t i = 0; i < 4; ++i) span().set(i, w[i]);
    }
    // A view into bytes, so writes through it change this object and it must not outlive it.
    WordSpan span() { return WordSpan(bytes); }
};

// A symbol's position in the string is its code, so P is 0, the digit 0 is 10 and S is 15.
// Lower-case letters find the same code, a character outside the table gives -1, and a code
// without a symbol shows as a blank.
TEST(DigitTables, Symbols) {
    EXPECT_EQ(kDialDigits.symbols(), "P1234567890*#F-S");
    EXPECT_EQ(kVoiceMailDigits.symbols(), "P1234567890*#H-S");
    EXPECT_EQ(kDigitsAndStar.symbols(), " 1234567890*    ");
    EXPECT_EQ(kDigitsOnly.symbols(), " 1234567890     ");
    EXPECT_EQ(kDialDigits.code_of('0'), 10);
    EXPECT_EQ(kDialDigits.code_of('f'), 13);
    EXPECT_EQ(kVoiceMailDigits.code_of('h'), 13);
    EXPECT_EQ(kDialDigits.code_of('X'), -1);
    EXPECT_EQ(kDigitsOnly.symbol(11), ' ');
}

TEST(PackedDigits, DecodeByTable) {
    struct Case {
        std::array<std::uint16_t, 4> words;
        std::size_t count;
        const DigitTable* table;
        std::string text;
    };
    // Nine digits take two full words and the top nibble of the third, here 0xF, shown as S. Words
    // left out of a row are zero.
    const Case cases[] = {
        {{0x123A, 0xBCDE, 0xF000}, 9, &kDialDigits, "1230*#F-S"},
        {{0x123A, 0xBCDE, 0xF000}, 9, &kVoiceMailDigits, "1230*#H-S"},
        {{0x0B1C, 0xDEF0}, 8, &kDigitsAndStar, " *1     "},
        {{0x0B1C, 0xDEF0}, 8, &kDigitsOnly, "  1     "},
        {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 16, &kDialDigits, "SSSSSSSSSSSSSSSS"},
        {{0x1234}, 0, &kDialDigits, ""},
    };
    for (const Case& c : cases) {
        Words w(c.words);
        // The question marks would show up in the comparison if a position were left unwritten.
        std::string out(c.count, '?');
        EXPECT_EQ(digits_to_text(w.span(), c.count, *c.table, out), c.count);
        EXPECT_EQ(out, c.text);
    }
}

TEST(PackedDigits, EncodeStopsAtBlankAndKeepsUnknownPositions) {
    struct Case {
        std::string text;
        std::array<std::uint16_t, 4> before, after;
        std::size_t taken;
    };
    // Nibbles that get no digit keep their old value: "1x3" over 0xFFFF writes 1 and 3 around the
    // kept F and leaves the last F, giving 0x1F3F. The literal with the zero byte is split because
    // \04 would be read as one octal escape, and its length is passed so that the text does not
    // end at the zero byte.
    const Case cases[] = {
        {"1230*#f-s", {0, 0, 0, 0}, {0x123A, 0xBCDE, 0xF000, 0}, 9},
        {"12 34", {0, 0, 0, 0}, {0x1200, 0, 0, 0}, 2},
        {"1x3", {0xFFFF, 0, 0, 0}, {0x1F3F, 0, 0, 0}, 3},  // x keeps its nibble, counts
        {std::string("12\0"
                     "4",
                     4),
         {0, 0, 0, 0},
         {0x1200, 0, 0, 0},
         2},
        {"", {0xABCD, 0, 0, 0}, {0xABCD, 0, 0, 0}, 0},
        // More digits than the words hold: packing stops at their end.
        {"12345678901234567890", {0, 0, 0, 0}, {0x1234, 0x5678, 0x9A12, 0x3456}, 16},
    };
    for (const Case& c : cases) {
        Words w(c.before);
        EXPECT_EQ(text_to_digits(c.text, w.span(), kDialDigits), c.taken) << c.text;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(w.span()[i], c.after[i]) << c.text << i;
    }
}

TEST(CountedDigits, RoundTripsAndClips) {
    struct Case {
        std::string text;
        std::array<std::uint16_t, 4> words;
        std::string shown;
    };
    // "105" becomes the count 3 and the codes 1, 10 and 5, hence 0x31A5. Fifteen digits are the
    // most a 4-bit count can state, and with the count they fill all 16 nibbles.
    const Case cases[] = {
        {"105", {0x31A5, 0, 0, 0}, "105"},
        {"", {0x0000, 0, 0, 0}, ""},
        {"1234567", {0x7123, 0x4567, 0, 0}, "1234567"},
        {"123456789012345", {0xF123, 0x4567, 0x89A1, 0x2345}, "123456789012345"},
    };
    for (const Case& c : cases) {
        Words w({0, 0, 0, 0});
        // The blank ends the number, so the 99 behind it must be neither counted nor stored.
        EXPECT_EQ(text_to_counted_digits(c.text + " 99", w.span(), kDialDigits), c.text.size());
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(w.span()[i], c.words[i]) << c.text;
        std::array<char, 20> out{};
        const std::size_t n = counted_digits_to_text(w.span(), kDialDigits, out);
        EXPECT_EQ(std::string(out.data(), n), c.shown);
    }
    // A count of 15 in a single word shows only the three digits the word holds.
    std::array<std::uint8_t, 2> one{0x45, 0xF1};  // 0xF145
    std::array<char, 20> out{};
    // The count takes one of the four nibbles, which leaves room for three digits.
    EXPECT_EQ(counted_digits_to_text(ConstWordSpan(one), kDialDigits, out), 3u);
    EXPECT_EQ(std::string(out.data(), 3), "145");
    // And the output span limits it too.
    std::array<char, 2> small{};
    EXPECT_EQ(counted_digits_to_text(ConstWordSpan(one), kDialDigits, small), 2u);
}

}  // namespace
}  // namespace e7700
