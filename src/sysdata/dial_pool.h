// SPDX-License-Identifier: MIT
// The dial-number pool (block 0xC3): 1600 records of 10 bytes, the first 800 for the keys of
// the master unit, the next 800 for the slave unit. Record: byte 0 bit 7 in use, bits 0-4 the
// number of digits (0-16), bits 5-6 kept; byte 1 unused; bytes 2-9 up to 16 digit codes, two
// to a byte, first digit in the high nibble of byte 2. A released record reads 0x60 and then
// nine 0xFF bytes.
//
// A one-touch key word (type 2) holds the record index within its unit's half in bits 0-9;
// 0x3FF is no number (the key word 0x2FFF). A unit argument is 0 (master) or 1 (slave); any
// other value counts as 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "sysdata/image.h"

namespace e7700 {

inline constexpr int kDialPoolBlock = 0xC3;
inline constexpr std::size_t kPoolRecordsPerUnit = 800;
inline constexpr std::size_t kPoolRecordBytes = 10;
inline constexpr std::size_t kPoolNumberWidth = 16;  // digits of a pool number
inline constexpr std::uint16_t kPoolNoRecord = 0x3FF;
inline constexpr std::uint16_t kOneTouchNoNumber = 0x2FFF;

enum class PoolStore { stored, pool_full };

// 16 characters (blanks for a key that is not type 2, has no record, points outside its
// half or at a record not in use), then a terminator when the span has room.
void pool_number_to_text(const SystemDataImage& image, std::uint16_t key_word, int unit,
                         std::span<char> out);
// Sets the key to 0x2FFF; a blank text stops there (stored). Otherwise the blanks are
// squeezed out of the first 16 characters and the digits go into the first free record of
// the unit's half; none free: pool_full, the key stays 0x2FFF.
PoolStore store_pool_number(SystemDataImage& image, std::string_view text, std::uint16_t& key_word,
                            int unit);
// For a type-2 key with a record: releases the record and sets the key to 0x2FFF.
// Other keys are left alone.
void release_pool_number(SystemDataImage& image, std::uint16_t& key_word, int unit);
// True when the key word names a record of its unit's half (type 2, an index below 800): the
// record that release_pool_number gives back, so that a new number always finds room.
constexpr bool holds_pool_record(std::uint16_t key_word) {
    return (key_word >> 12) == 2 && (key_word & kPoolNoRecord) < kPoolRecordsPerUnit;
}
// Records of the unit's half whose bit 7 is clear.
std::size_t free_pool_records(const SystemDataImage& image, int unit);

}  // namespace e7700
