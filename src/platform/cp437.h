// SPDX-License-Identifier: MIT
// Code page 437, the PC's character set: every byte the screen can hold has one Unicode glyph.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace e7700 {

// Unicode code point shown for each CP437 byte (0x00 shows as a blank).
extern const std::array<char32_t, 256> cp437_to_unicode;

// The CP437 byte that shows `c`, if any (derived from the table above).
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);

// UTF-8 bytes of the glyph of a CP437 byte.
std::array<char, 5> cp437_utf8(std::uint8_t byte);

}  // namespace e7700
