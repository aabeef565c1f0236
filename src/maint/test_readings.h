// SPDX-License-Identifier: MIT
// Reading the values of a diagnostic reply ("OK 0A,03,..."): hexadecimal digits from a
// position up to the first other character, taken as 8, 16 or 32 bits. A reply's values start
// at its fourth character (kFirstValue), after "OK" and a blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace e7700 {

inline constexpr std::size_t kFirstValue = 3;
// The five values of "M6" and the four of "M7" stand three characters apart.
inline constexpr std::size_t kValueSpacing = 3;

// 0 when no digit stands at the position (or it lies beyond the text); digits beyond the
// width wrap, as a register of that width would.
std::uint8_t hex_byte(std::string_view reply, std::size_t position);
std::uint16_t hex_word(std::string_view reply, std::size_t position);
std::uint32_t hex_long(std::string_view reply, std::size_t position);

// The character at the position, or 0 beyond the reply.
char reply_char(std::string_view reply, std::size_t position);

}  // namespace e7700
