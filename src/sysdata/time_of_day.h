// SPDX-License-Identifier: MIT
// The time-of-day word: bit 15 enabled, bit 14 PM, bits 12-13 tens and 8-11 units of the
// hour, bits 4-6 tens and 0-3 units of the minute.
// Cell: "E/HH:MM/P" (9 characters), or "E/HH/P" (6 characters) where only the
// hour is programmed; E is the enable digit and P the AM/PM digit. A field value above 9
// (possible only in a corrupt word) shows as '?', so the text keeps its positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace e7700 {

inline constexpr std::size_t kTimeWidth = 9;
inline constexpr std::size_t kHourOnlyTimeWidth = 6;

// Writes the cell's characters and a terminator when the span has room for it.
void time_to_text(std::uint16_t word, bool hour_only, std::span<char> cell);
// The word with the cell stored into it. A first character other than "1" clears bit 15 and
// keeps every other bit. The hours and minutes are read as numbers of their two places (a
// part typed with one digit, "9 " or " 9", is nine), the AM/PM digit as "1" or not.
std::uint16_t text_to_time(std::string_view text, std::uint16_t word, bool hour_only);

}  // namespace e7700
