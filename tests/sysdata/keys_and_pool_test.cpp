// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sysdata/codec_fixture.h"
#include "sysdata/dial_pool.h"
#include "sysdata/flexible_keys.h"

namespace e7700 {
namespace {

constexpr std::size_t kPoolOffset = 0x44E0;

// Both units share one run of ten-byte records, 800 to a unit: unit 1, index 0 is record 800, at
// 0x44E0 + 8000 = 0x6420.
std::size_t record_offset(int unit, std::size_t index) {
    return kPoolOffset + (static_cast<std::size_t>(unit) * 800 + index) * 10;
}

// Writes the pattern a released record has, 0x60 and nine 0xFF bytes. With bits 5 and 6 set, a
// store that overwrote them would show.
void release_all(SystemDataImage& image) {
    for (std::size_t r = 0; r < 1600; ++r) {
        image.set_byte(kPoolOffset + r * 10, 0x60);
        for (std::size_t b = 1; b < 10; ++b) image.set_byte(kPoolOffset + r * 10 + b, 0xFF);
    }
}

std::string pool_text(const SystemDataImage& image, std::uint16_t key, int unit) {
    std::array<char, 17> out;
    out.fill('x');
    pool_number_to_text(image, key, unit, out);
    EXPECT_EQ(out[16], '\0');
    return std::string(out.data(), 16);
}

TEST(DialPool, StoreShowRelease) {
    test::NumberingImage n;
    release_all(*n);
    EXPECT_EQ(free_pool_records(*n, 0), 800u);
    EXPECT_EQ(free_pool_records(*n, 1), 800u);

    std::uint16_t key = 0x0000;
    // The blank is dropped, leaving 11 digits packed two to a byte from byte 2, high nibble first.
    // P is stored as 0, the digit 0 as 0xA, and *, #, F, - and S as 0xB to 0xF.
    EXPECT_EQ(store_pool_number(*n, "12 34p*#f-s0", key, 1), PoolStore::stored);
    EXPECT_EQ(key, 0x2C00);  // type 2, first record of the slave half
    const std::size_t at = record_offset(1, 0);
    EXPECT_EQ(n.image->byte(at), 0x80 | 0x60 | 11);  // in use, bits 5-6 kept, 11 digits
    EXPECT_EQ(n.image->byte(at + 1), 0xFF);          // not used by the tool
    EXPECT_EQ(n.image->byte(at + 2), 0x12);
    EXPECT_EQ(n.image->byte(at + 3), 0x34);
    EXPECT_EQ(n.image->byte(at + 4), 0x0B);
    EXPECT_EQ(n.image->byte(at + 5), 0xCD);
    EXPECT_EQ(n.image->byte(at + 6), 0xEF);
    EXPECT_EQ(n.image->byte(at + 7), 0xAF);  // last digit 0, low nibble untouched
    EXPECT_EQ(pool_text(*n, key, 1), "1234P*#F-S0     ");
    EXPECT_EQ(pool_text(*n, key, 0), "                ");  // master half record 0 is free
    EXPECT_EQ(free_pool_records(*n, 1), 799u);
    EXPECT_EQ(free_pool_records(*n, 0), 800u);

    std::uint16_t second = 0x2FFF;
    store_pool_number(*n, "9999999999999999", second, 1);
    EXPECT_EQ(second, 0x2C01);
    EXPECT_EQ(pool_text(*n, second, 1), "9999999999999999");

    // Just the record named by the key is freed; record 1 stays in use, hence 799 and not 800.
    release_pool_number(*n, key, 1);
    EXPECT_EQ(key, 0x2FFF);
    EXPECT_EQ(n.image->byte(at), 0x60);
    for (std::size_t b = 1; b < 10; ++b) EXPECT_EQ(n.image->byte(at + b), 0xFF);
    EXPECT_EQ(free_pool_records(*n, 1), 799u);
}

TEST(DialPool, BlankTextAndNoNumberKeys) {
    test::NumberingImage n;
    // A blank number counts as stored but takes no record; the key becomes 0x2FFF, the value for
    // no number.
    std::uint16_t key = 0x2C05;
    EXPECT_EQ(store_pool_number(*n, "                ", key, 0), PoolStore::stored);
    EXPECT_EQ(key, 0x2FFF);
    EXPECT_EQ(free_pool_records(*n, 0), 800u);  // zero image: all free, none taken
    EXPECT_EQ(pool_text(*n, 0x2FFF, 0), std::string(16, ' '));
    EXPECT_EQ(pool_text(*n, 0x1C00, 0), std::string(16, ' '));  // not a one-touch key
    EXPECT_EQ(pool_text(*n, 0x2F00, 0), std::string(16, ' '));  // index 768 < 800, free record
    EXPECT_EQ(pool_text(*n, 0x2F20, 0), std::string(16, ' '));  // index 800: outside the half
    std::uint16_t other = 0x5123;
    // This key has type 5, so its low bits are no record index and release must leave the word
    // alone.
    release_pool_number(*n, other, 0);
    EXPECT_EQ(other, 0x5123);
}

TEST(DialPool, FullPoolLeavesNoNumber) {
    test::NumberingImage n;
    for (std::size_t r = 0; r < 800; ++r) n.image->set_byte(record_offset(0, r), 0x80);
    EXPECT_EQ(free_pool_records(*n, 0), 0u);
    // A failed store still rewrites the key, so a caller must not expect the old word back.
    std::uint16_t key = 0x0000;
    EXPECT_EQ(store_pool_number(*n, "123", key, 0), PoolStore::pool_full);
    EXPECT_EQ(key, 0x2FFF);
    // The slave half is separate.
    EXPECT_EQ(store_pool_number(*n, "123", key, 1), PoolStore::stored);
    EXPECT_EQ(key, 0x2C00);
}

std::string key_text(const SystemDataImage& image, std::uint16_t word, int unit = 0) {
    std::array<char, 24> cell;
    cell.fill('x');
    key_to_text(image, word, unit, cell);
    EXPECT_EQ(cell[23], '\0');
    return std::string(cell.data());
}

TEST(FlexibleKey, Decode) {
    test::NumberingImage n;
    n.set_port(5, 0x715F);  // 105
    release_all(*n);
    std::uint16_t pooled = 0;
    store_pool_number(*n, "0123", pooled, 0);
    struct Case {
        std::uint16_t word;
        std::string text;
    };
    const Case cases[] = {
        {0x0000, "00/1/01                "},
        {0x01FF, "00/8/64                "},  // tone 8, CO line 64 (bits 0-5 + 1)
        {0x7047, "07/2/8                 "},
        {0x81C0, "08/8/                  "},
        {0x1005, "01/ /105               "},
        {0xA085, "10/ /105               "},  // bits 7-11 are not part of the port index
        {0x1000, "01/ /                  "},
        {pooled, "02/ /0123              "},
        {0x2FFF, "02/ /                  "},
        {0x3ABC, "03/ /                  "},
        {0x9FFF, "09/ /                  "},
    };
    for (const Case& c : cases) EXPECT_EQ(key_text(*n, c.word), c.text) << std::hex << c.word;

    // Types above 10 are keys of no kind the screens know: the cell is empty, never what it
    // held before.
    for (std::uint16_t w : {0xB000, 0xF123, 0xFFFF}) {
        std::array<char, 8> cell;
        cell.fill('x');
        key_to_text(*n, w, 0, cell);
        EXPECT_EQ(cell[0], '\0');
    }
}

TEST(FlexibleKey, DecodeIntoSmallCellStaysInside) {
    test::NumberingImage n;
    std::array<char, 10> buffer;
    buffer.fill('x');
    // With six places offered, the text is cut to five characters and the terminator, and the
    // number is dropped.
    key_to_text(*n, 0x1005, 0, std::span<char>(buffer).first(6));
    EXPECT_EQ(std::string(buffer.data(), 6), std::string("01/ /\0", 6));
    EXPECT_EQ(std::string(buffer.data() + 6, 4), "xxxx");
}

TEST(FlexibleKey, Encode) {
    test::NumberingImage n;
    n.set_port(5, 0x715F);  // 105
    release_all(*n);
    struct Case {
        std::string text;
        std::uint16_t before, after;
    };
    const Case cases[] = {
        {"00/1/01", 0xFFFF, 0x0000 | 0xE00},  // bits 9-11 kept
        {"00/8/64", 0x0000, 0x01FF},
        {"00/3/00", 0x0000, 0x00BF},  // (0 - 1) mod 64
        {"07/2/8", 0x0000, 0x7047},
        {"08/8/", 0x0005, 0x81C5},
        {"01/ /105", 0x0F80, 0x1F85},  // bits 7-11 keep their old values
        {"10/ /105", 0x0000, 0xA005},
        {"01/ /77", 0x0000, 0x107F},    // not found
        {"01/ /    ", 0x0000, 0x107F},  // blank: not the first unnumbered port
        {"05/ /", 0x0123, 0x5123},
        {"11/ /", 0x1234, 0x1234},  // unknown type: unchanged
        {"02/ /    ", 0x1234, 0x2FFF},
        {"", 0xF123, 0xF123},  // an empty cell (a key of no known kind shown): unchanged
    };
    for (const Case& c : cases) {
        std::uint16_t w = c.before;
        EXPECT_EQ(text_to_key(*n, c.text, w, 0), PoolStore::stored) << c.text;
        EXPECT_EQ(w, c.after) << c.text << std::hex << " got " << w;
    }
}

TEST(FlexibleKey, OneTouchNumbersUseAndReleaseThePool) {
    test::NumberingImage n;
    release_all(*n);
    std::uint16_t key = 0x3000;
    EXPECT_EQ(text_to_key(*n, "02/ /5551234", key, 1), PoolStore::stored);
    EXPECT_EQ(key, 0x2C00);
    EXPECT_EQ(key_text(*n, key, 1), "02/ /5551234           ");
    EXPECT_EQ(free_pool_records(*n, 1), 799u);

    // A new number releases the old record first, so the same record is reused.
    EXPECT_EQ(text_to_key(*n, "02/ /777", key, 1), PoolStore::stored);
    EXPECT_EQ(key, 0x2C00);
    EXPECT_EQ(free_pool_records(*n, 1), 799u);

    // An empty cell leaves the key and its record alone.
    EXPECT_EQ(text_to_key(*n, "", key, 1), PoolStore::stored);
    EXPECT_EQ(key, 0x2C00);
    EXPECT_EQ(free_pool_records(*n, 1), 799u);

    // Changing the type gives the record back.
    EXPECT_EQ(text_to_key(*n, "05/ /", key, 1), PoolStore::stored);
    EXPECT_EQ(key, 0x5FFF);
    EXPECT_EQ(free_pool_records(*n, 1), 800u);
    EXPECT_EQ(n.image->byte(record_offset(1, 0)), 0x60);

    // A full half: the key ends with no number.
    for (std::size_t r = 0; r < 800; ++r) n.image->set_byte(record_offset(0, r), 0x80);
    key = 0x0000;
    EXPECT_EQ(text_to_key(*n, "02/ /123", key, 0), PoolStore::pool_full);
    EXPECT_EQ(key, 0x2FFF);
}

}  // namespace
}  // namespace e7700
