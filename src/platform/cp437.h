// SPDX-License-Identifier: MIT
// Code page 437, the PC's character set: every byte the screen can hold has one Unicode glyph.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace e7700 {

// Unicode code point shown for each CP437 byte (0x00 shows as a blank).
extern const std::array<char32_t, 256> cp437_to_unicode;

// The CP437 byte that shows `c`, if any (derived from the table above).
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);

// UTF-8 bytes of the glyph of a CP437 byte.
std::array<char, 5> cp437_utf8(std::uint8_t byte);

// Bytes of the PBX's data as the screen shows them, in UTF-8: every byte its glyph, the
// control bytes too (ESC is "←", BEL "•"), so that no text of the data can act on a terminal
// or break a line. Bytes 0x01-0xFF each have a code point of their own, so a reader with the
// table gets them back; NUL, which ends every text of the data, shows as a blank.
std::string cp437_text(std::string_view bytes);

// The bytes a text of cp437_text shows, back through the same table: each glyph its byte,
// 0x01-0xFF all of them (a blank is 0x20). Nothing when the text is not UTF-8 or holds a
// character that no byte shows.
std::optional<std::string> cp437_bytes(std::string_view text);

}  // namespace e7700
