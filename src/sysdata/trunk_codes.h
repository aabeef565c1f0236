// SPDX-License-Identifier: MIT
// The codes of a trunk group's times and host-PBX access codes (blocks 0x1A and 0x1B).
//
// Flash time: a 7-bit code, about the flash time in units of 16 ms, one per option of the
// flash column ("  NO", "  80", "  96", " 112", " 200" ... "1200"); a code between them names
// no time the screen knows. Access code: one byte, two
// digit codes from " 1234567890*    " (the first character in the high nibble); 0xFF is an
// empty code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace e7700 {

inline constexpr std::array<std::uint16_t, 15> kFlashCodes = {0,  5,  6,  7,  13, 19, 25, 31,
                                                              37, 44, 50, 56, 63, 69, 75};
inline constexpr std::size_t kAccessCodeWidth = 2;
inline constexpr std::uint8_t kNoAccessCode = 0xFF;

// The two characters of an access code byte and a terminator when the cell has room.
void access_code_to_text(std::uint8_t code, std::span<char> cell);
// The byte for the first two characters of a cell: it starts as 0xFF; a first character that
// is not blank sets the high nibble, a second one the low nibble when the high one was set and
// the high nibble otherwise (a code typed in the second place alone moves to the first).
std::uint8_t text_to_access_code(std::string_view text);

}  // namespace e7700
