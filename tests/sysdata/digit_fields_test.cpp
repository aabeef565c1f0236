// SPDX-License-Identifier: MIT
// Packed digit fields, counted digit records, toll restriction codes and pair-swapped texts: the
// stored words and bytes against the texts the screens show.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "sysdata/digits.h"
#include "sysdata/swapped_pairs.h"
#include "sysdata/toll_codes.h"

namespace e7700 {
namespace {

// A run of words as bytes, little-endian, with its words written and read by value.
struct Words {
    std::vector<std::uint8_t> bytes;
    explicit Words(std::vector<std::uint16_t> w) : bytes(2 * w.size()) {
        for (std::size_t i = 0; i < w.size(); ++i) span().set(i, w[i]);
    }
    WordSpan span() { return WordSpan(bytes); }
    std::vector<std::uint16_t> values() {
        std::vector<std::uint16_t> v;
        for (std::size_t i = 0; i < span().size(); ++i) v.push_back(span()[i]);
        return v;
    }
};

// The cell as the screen reads it: up to its terminator.
std::string shown(const std::array<char, 32>& cell) {
    return std::string(cell.data());
}

TEST(PackedField, StoredAsTheFieldsShowThem) {
    struct Case {
        std::string text;
        std::size_t words, width;
        const DigitTable* table;
        std::vector<std::uint16_t> stored;
        std::string shown;
    };
    const Case cases[] = {
        // An account code: 12 then blanks stores the count 2 and the codes 1 and 2.
        {"12        ", 3, 10, &kDialDigits, {0x212F, 0xFFFF, 0xFFFF}, "12        "},
        // A blank code is the empty field.
        {"          ", 3, 10, &kDialDigits, {0x0FFF, 0xFFFF, 0xFFFF}, "          "},
        {"1234567890", 3, 10, &kDialDigits, {0xA123, 0x4567, 0x89AF}, "1234567890"},
        // The digits end at the first blank.
        {"12 3", 3, 7, &kDialDigits, {0x212F, 0xFFFF, 0xFFFF}, "12     "},
        {"*#0", 3, 7, &kDialDigits, {0x3BCA, 0xFFFF, 0xFFFF}, "*#0    "},
        // A voice-mail status tone: one word, at most 3 digits, lower-case p is P.
        {"p1#", 1, 3, &kDialDigits, {0x301C}, "P1#"},
        {"1234", 1, 3, &kDialDigits, {0x3123}, "123"},
        // A feature code of the numbering plan: an empty entry is 0x0FFF.
        {"", 1, 3, &kDialDigits, {0x0FFF}, "   "},
        {"9", 1, 2, &kDialDigits, {0x19FF}, "9 "},
    };
    for (const Case& c : cases) {
        Words w(std::vector<std::uint16_t>(c.words, 0x1234));
        text_to_packed_field(c.text, w.span(), *c.table);
        EXPECT_EQ(w.values(), c.stored) << c.text;
        std::array<char, 32> cell;
        cell.fill('?');
        packed_field_to_text(w.span(), *c.table, c.width, cell);
        EXPECT_EQ(shown(cell), c.shown) << c.text;
    }
}

TEST(PackedField, ShowsNoMoreThanTheFieldAndTheCellHold) {
    // A count of 15 in a field of three words: the 11 codes the field has, cut to the width.
    Words w({0xF123, 0x4567, 0x89A1});
    std::array<char, 32> cell{};
    packed_field_to_text(w.span(), kDialDigits, 10, cell);
    EXPECT_EQ(shown(cell), "1234567890");
    // A cell smaller than the width takes what fits and no terminator.
    std::array<char, 4> small;
    small.fill('?');
    packed_field_to_text(w.span(), kDialDigits, 10, small);
    EXPECT_EQ(std::string(small.data(), small.size()), "1234");
}

TEST(CountedRecord, SpeedDialNumbersAndVoiceMailCommands) {
    struct Case {
        std::string text;
        std::size_t words, width;
        const DigitTable* table;
        std::vector<std::uint16_t> stored;
        std::string shown;
    };
    const Case cases[] = {
        // 1234, a blank and 567: the 4 digits 1234, the remaining codes 0xF.
        {"1234 567",
         7,
         24,
         &kDialDigits,
         {0x04FF, 0x1234, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
         "1234                    "},
        // 12ab: four places; a and b are no dial digits and leave their codes 0xF.
        {"12ab",
         7,
         24,
         &kDialDigits,
         {0x04FF, 0x12FF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
         "12SS                    "},
        {"S123S",
         7,
         24,
         &kDialDigits,
         {0x05FF, 0xF123, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
         "S123S                   "},
        // A blank number: the count 0.
        {"",
         7,
         24,
         &kDialDigits,
         {0x00FF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
         "                        "},
        // Voice-mail commands: lower-case p and h are P and H, code 13 is H.
        {"p1h#",
         5,
         16,
         &kVoiceMailDigits,
         {0x04FF, 0x01DC, 0xFFFF, 0xFFFF, 0xFFFF},
         "P1H#            "},
        // Sixteen digits fill the four code words.
        {"1234567890*#P123",
         5,
         16,
         &kVoiceMailDigits,
         {0x10FF, 0x1234, 0x5678, 0x9ABC, 0x0123},
         "1234567890*#P123"},
    };
    for (const Case& c : cases) {
        Words w(std::vector<std::uint16_t>(c.words, 0x1234));
        text_to_counted_record(c.text, w.span(), *c.table);
        EXPECT_EQ(w.values(), c.stored) << c.text;
        EXPECT_EQ(w.bytes[0], 0xFF) << c.text;  // byte 0 marks the record, byte 1 counts
        std::array<char, 32> cell;
        cell.fill('?');
        counted_record_to_text(w.span(), *c.table, c.width, cell);
        EXPECT_EQ(shown(cell), c.shown) << c.text;
    }
}

TEST(CountedRecord, ACountBeyondTheRecordShowsWhatItHolds) {
    // 0xFF digits claimed in a voice-mail record of four code words: its 16 codes.
    Words w({0xFFFF, 0x1234, 0x5678, 0x9ABC, 0x0123});
    std::array<char, 32> cell{};
    counted_record_to_text(w.span(), kVoiceMailDigits, 16, cell);
    EXPECT_EQ(shown(cell), "1234567890*#P123");
}

TEST(SwappedPairs, NamesAndMessages) {
    struct Case {
        std::string text;
        TrailingBlanks trailing;
        std::vector<std::uint8_t> stored;
    };
    const Case cases[] = {
        // A speed-dial name "AB": the bytes B, A and eight zero bytes.
        {"AB        ", TrailingBlanks::as_zero_bytes, {'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0}},
        {"          ", TrailingBlanks::as_zero_bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"ABC", TrailingBlanks::as_zero_bytes, {'B', 'A', 0, 'C', 0, 0, 0, 0, 0, 0}},
        {"A B", TrailingBlanks::as_zero_bytes, {' ', 'A', 0, 'B', 0, 0, 0, 0, 0, 0}},
        // An absent message keeps its blanks, also those the cell lacks.
        {"Out", TrailingBlanks::as_blanks, {'u', 'O', ' ', 't', ' ', ' ', ' ', ' ', ' ', ' '}},
        // Longer than the bytes: cut.
        {"ABCDEFGHIJKL",
         TrailingBlanks::as_blanks,
         {'B', 'A', 'D', 'C', 'F', 'E', 'H', 'G', 'J', 'I'}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(10, 0x77);
        text_to_swapped_pairs(c.text, c.trailing, bytes);
        EXPECT_EQ(bytes, c.stored) << c.text;
    }
}

TEST(SwappedPairs, LoadingShowsZeroBytesAsBlanksOrEndsThere) {
    const std::vector<std::uint8_t> bytes = {'B', 'A', 0, 'C', 'E', 'D', 0, 0};
    std::array<char, 32> cell;
    cell.fill('?');
    swapped_pairs_to_text(bytes, ZeroBytes::as_blanks, cell);
    EXPECT_EQ(shown(cell), "ABC DE  ");
    swapped_pairs_to_text(bytes, ZeroBytes::end_text, cell);
    EXPECT_EQ(shown(cell), "ABC");
    // An odd length keeps its last byte in place; a small cell gets no terminator.
    const std::vector<std::uint8_t> odd = {'B', 'A', 'C'};
    swapped_pairs_to_text(odd, ZeroBytes::as_blanks, cell);
    EXPECT_EQ(shown(cell), "ABC");
    std::array<char, 2> small{'?', '?'};
    swapped_pairs_to_text(bytes, ZeroBytes::as_blanks, small);
    EXPECT_EQ(std::string(small.data(), 2), "AB");
}

TEST(TollCode, BlanksAreStoredAsWildcardsAndTheEmptyEntryIsAllOnes) {
    struct Case {
        std::string text;
        std::vector<std::uint16_t> stored;
        std::string shown;
    };
    const Case cases[] = {
        // 0 and six blanks: the codes 10, 11, 11, 11, 11, 11, 11.
        {"0      ", {0xFABB, 0xBBBB}, "0******"},
        {"1 1", {0xF1B1, 0xBBBB}, "1*1****"},
        {"12", {0xF12B, 0xBBBB}, "12*****"},
        {"1234567", {0xF123, 0x4567}, "1234567"},
        {"*9*0", {0xFB9B, 0xABBB}, "*9*0***"},
        // A blank text is the empty entry.
        {"       ", {0xFFFF, 0xFFFF}, "       "},
        {"", {0xFFFF, 0xFFFF}, "       "},
        // Only the 7 places count.
        {"123456789", {0xF123, 0x4567}, "1234567"},
    };
    for (const Case& c : cases) {
        Words w({0x1234, 0x5678});
        text_to_toll_code(c.text, w.span());
        EXPECT_EQ(w.values(), c.stored) << c.text;
        std::array<char, 32> cell;
        cell.fill('?');
        toll_code_to_text(w.span(), cell);
        EXPECT_EQ(shown(cell), c.shown) << c.text;
    }
}

TEST(TollCode, FirstWordAloneSaysWhetherTheEntryIsEmpty) {
    struct Case {
        std::vector<std::uint16_t> stored;
        std::string shown;
    };
    const Case cases[] = {
        // 0xFFF in bits 0-11 of the first word: empty, whatever the second word holds.
        {{0xFFFF, 0x1234}, "       "},
        {{0x0FFF, 0x0000}, "       "},
        // Codes 0 and 12-15 are blanks.
        {{0xF0C1, 0xDEF2}, "  1   2"},
        // One word is no entry.
        {{0xF123}, "       "},
    };
    for (const Case& c : cases) {
        Words w(c.stored);
        std::array<char, 32> cell;
        cell.fill('?');
        toll_code_to_text(w.span(), cell);
        EXPECT_EQ(shown(cell), c.shown);
    }
}

}  // namespace
}  // namespace e7700
