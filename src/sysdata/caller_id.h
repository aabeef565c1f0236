// SPDX-License-Identifier: MIT
// Caller ID entries: the 500 caller numbers of block 0x24 (a packed digit field of 3 words per
// entry, digits of " 1234567890     ") and their names in block 0x25 (16 bytes per entry).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace e7700 {

inline constexpr std::size_t kCallerEntries = 500;
inline constexpr std::size_t kCallerCodeWords = 3;
inline constexpr std::size_t kCallerCodeDigits = 11;
inline constexpr std::size_t kCallerNameBytes = 16;
inline constexpr std::size_t kCallerNameLength = 15;

// A name record: the name (trailing blanks as zero bytes) and a zero byte after it, stored in
// exchanged pairs, then byte 14 set to 0xFF; so the 15th character stands in byte 15. A blank
// name is 14 zero bytes, 0xFF and a zero byte.
//
// Writes the 15 characters (zero bytes shown as blanks) and a terminator when the cell has
// room for it.
void caller_name_to_text(std::span<const std::uint8_t> record, std::span<char> cell);
// Stores the text's first 15 characters (up to its end or a zero byte) into the record.
void text_to_caller_name(std::string_view text, std::span<std::uint8_t> record);

}  // namespace e7700
