// SPDX-License-Identifier: MIT
#include "sysdata/dial_pool.h"

#include <algorithm>
#include <array>

#include "sysdata/detail/cell_writer.h"
#include "sysdata/digits.h"
#include "sysdata/text_routines.h"

namespace e7700 {

namespace {

// Keeps dialled numbers in a pool of fixed records that one-touch key words refer to by index.
// Storing takes the first free record of the unit's half and writes its index into the key word;
// reading follows that index back to the digits; releasing frees the record and clears the key.
// Bit 7 of a record's first byte alone decides whether it is free, so storing, releasing and
// counting must agree on it. Storing does not free the record a key already holds, so
// release_pool_number has to come first when a number is replaced.
constexpr std::uint8_t kInUse = 0x80;
constexpr std::uint8_t kDigitCountMask = 0x1F;
constexpr std::uint8_t kReleasedHeader = 0x60;
constexpr unsigned kOneTouchType = 2;

std::size_t unit_half(int unit) {
    return unit == 0 ? 0 : 1;
}

// The index must be below 800, which the callers check; a larger one would reach into the other
// unit's half or past the pool. Unit 1, index 5 is record 805, at byte 8050.
std::span<std::uint8_t> record(SystemDataImage& image, int unit, std::size_t index) {
    const std::size_t global = unit_half(unit) * kPoolRecordsPerUnit + index;
    return image.block_bytes(SystemDataImage::block(kDialPoolBlock))
        .subspan(global * kPoolRecordBytes, kPoolRecordBytes);
}

std::span<const std::uint8_t> record(const SystemDataImage& image, int unit, std::size_t index) {
    const std::size_t global = unit_half(unit) * kPoolRecordsPerUnit + index;
    return image.block_bytes(SystemDataImage::block(kDialPoolBlock))
        .subspan(global * kPoolRecordBytes, kPoolRecordBytes);
}

bool is_one_touch(std::uint16_t key_word) {
    return (key_word >> 12) == kOneTouchType;
}
// The key word 0x2FFF yields 1023 here, which is above 799, so the range tests of the callers also
// catch a key without a number.
std::size_t record_index(std::uint16_t key_word) {
    return key_word & kPoolNoRecord;
}

}  // namespace

void pool_number_to_text(const SystemDataImage& image, std::uint16_t key_word, int unit,
                         std::span<char> out) {
    detail::CellWriter w(out);
    const std::size_t index = record_index(key_word);
    if (is_one_touch(key_word) && index < kPoolRecordsPerUnit) {
        const auto r = record(image, unit, index);
        if (r[0] & kInUse) {
            // The five count bits can hold up to 31, but only 16 digits fit in the record's eight
            // digit bytes.
            const std::size_t count =
                std::min<std::size_t>(r[0] & kDigitCountMask, kPoolNumberWidth);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t b = r[2 + i / 2];
                w.put(kDialDigits.symbol(i % 2 == 0 ? b >> 4 : b));
            }
        }
    }
    w.pad_to(kPoolNumberWidth);
    w.terminate();
}

PoolStore store_pool_number(SystemDataImage& image, std::string_view text, std::uint16_t& key_word,
                            int unit) {
    // Set before anything else, so that a blank text and a full pool both leave the key without a
    // number.
    key_word = kOneTouchNoNumber;
    const auto t = until_nul(text);
    if (is_blank(t)) return PoolStore::stored;

    std::array<char, kPoolNumberWidth> digits;
    digits.fill(' ');
    std::copy_n(t.begin(), std::min(t.size(), digits.size()), digits.begin());
    const std::size_t count = squeeze_blanks(digits, digits.size());

    for (std::size_t index = 0; index < kPoolRecordsPerUnit; ++index) {
        const auto r = record(image, unit, index);
        if (r[0] & kInUse) continue;
        for (std::size_t i = 0; i < count; ++i) {
            const int code = kDialDigits.code_of(digits[i]);
            if (code < 0) continue;
            std::uint8_t& b = r[2 + i / 2];
            b = i % 2 == 0 ? static_cast<std::uint8_t>((b & 0x0F) | code << 4)
                           : static_cast<std::uint8_t>((b & 0xF0) | code);
        }
        // Bits 5-6 keep their value. The number "12" in a released record gives the header 0xE2
        // and 0x12 in byte 2.
        r[0] = static_cast<std::uint8_t>((r[0] & 0x60) | kInUse | count);
        // The mask keeps the type and bits 10-11 of the empty key word, so index 5 becomes 0x2C05.
        key_word = static_cast<std::uint16_t>((kOneTouchNoNumber & 0xFC00) | index);
        return PoolStore::stored;
    }
    return PoolStore::pool_full;
}

void release_pool_number(SystemDataImage& image, std::uint16_t& key_word, int unit) {
    if (!is_one_touch(key_word)) return;
    const std::size_t index = record_index(key_word);
    if (index < kPoolRecordsPerUnit) {
        const auto r = record(image, unit, index);
        std::fill(r.begin(), r.end(), 0xFF);
        // The fill has just set bit 7 of this byte, which would mark the record as in use; the
        // header clears it again.
        r[0] = kReleasedHeader;
    }
    // A type-2 key whose index is out of range is reset too, though no record is touched.
    key_word = kOneTouchNoNumber;
}

std::size_t free_pool_records(const SystemDataImage& image, int unit) {
    std::size_t free = 0;
    for (std::size_t index = 0; index < kPoolRecordsPerUnit; ++index) {
        if (!(record(image, unit, index)[0] & kInUse)) ++free;
    }
    return free;
}

}  // namespace e7700
