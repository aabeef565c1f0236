// SPDX-License-Identifier: MIT
// The readings of a diagnostic reply and the painting of result marks.
#include <gtest/gtest.h>

#include "maint/test_marks.h"
#include "maint/test_readings.h"
#include "support/screen_text.h"

namespace e7700::testing {
namespace {

// The first test reads hexadecimal numbers out of reply strings at an offset and runs the byte,
// word and long readers on the same input, where they differ only in how many low bits they keep.
// The second paints result marks on a Screen and reads the characters back: a set bit shows as NG,
// a clear one as OK.
TEST(Readings, HexDigitsUpToTheFirstOtherCharacter) {
    const struct {
        std::string_view reply;
        std::size_t at;
        std::uint32_t byte, word, longword;
    } cases[] = {
        {"OK 05", 3, 0x05, 0x05, 0x05},
        {"OK 0003", 3, 0x03, 0x0003, 0x0003},
        {"OK 1a,FF", 3, 0x1A, 0x1A, 0x1A},
        {"OK 1a,FF", 6, 0xFF, 0xFF, 0xFF},
        {"OK 00000002", 3, 0x02, 0x0002, 0x00000002},
        {"OK 8000ABCD", 3, 0xCD, 0xABCD, 0x8000ABCD},
        {"OK 123", 3, 0x23, 0x123, 0x123},  // wider than a byte: its low bits
        {"OK G1", 3, 0, 0, 0},
        {"OK", 3, 0, 0, 0},
        {"OK 05", 40, 0, 0, 0},
    };
    // An offset beyond the reply, such as 40 in the five characters of "OK 05", has to read as
    // zero just as a non-digit does.
    for (const auto& c : cases) {
        EXPECT_EQ(hex_byte(c.reply, c.at), c.byte) << c.reply << " at " << c.at;
        EXPECT_EQ(hex_word(c.reply, c.at), c.word) << c.reply << " at " << c.at;
        EXPECT_EQ(hex_long(c.reply, c.at), c.longword) << c.reply << " at " << c.at;
    }
    EXPECT_EQ(reply_char("OK 1", 3), '1');
    EXPECT_EQ(reply_char("OK", 3), '\0');
}

TEST(Marks, BitsPairsAndDashes) {
    Screen screen;
    // 0x05 is binary 0101: bits 0 and 2 give NG on rows 2 and 4, bits 1 and 3 give OK on rows 3
    // and 5.
    paint_bits(screen, 0x05, 10, 2, 4);
    EXPECT_EQ(text_at(screen, 10, 2, 2) + text_at(screen, 10, 3, 2) + text_at(screen, 10, 4, 2) +
                  text_at(screen, 10, 5, 2),
              "NGOKNGOK");
    // Each port has two bits, so bit 1 falls in the pair for row 2 and bit 15 in the pair for row
    // 9.
    paint_pairs(screen, 0x8002, 20, 2);  // port 1 by its high bit, port 8 by its high bit
    EXPECT_EQ(text_at(screen, 20, 2, 2), "NG");
    for (int row = 3; row <= 8; ++row) EXPECT_EQ(text_at(screen, 20, row, 2), "OK") << row;
    EXPECT_EQ(text_at(screen, 20, 9, 2), "NG");
    // The row is given directly and not moved by the bit number: bit 31 still lands on row 2.
    paint_bit(screen, 0x80000000u, 30, 2, 31);
    EXPECT_EQ(text_at(screen, 30, 2, 2), "NG");
    // The reversed text is put on the second of the two dashed rows, so the dashes must replace
    // the attribute as well as the characters.
    screen.put_text("XX", attr::reverse, 40, 3);
    paint_dashes(screen, 40, 2, 2);
    EXPECT_EQ(text_at(screen, 40, 3, 2), "--");
    EXPECT_EQ(screen.cell(40, 3).attr, attr::normal);
}

}  // namespace
}  // namespace e7700::testing
