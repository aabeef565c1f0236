// SPDX-License-Identifier: MIT
// Texts the PBX reads as 16-bit words (speed-dial and station names, absent messages, caller
// names): two characters to a word, the first in its high byte, so in the little-endian image
// the two characters of each pair stand exchanged (characters 1 and 2 at offsets +1 and +0,
// 3 and 4 at +3 and +2, ...). A last odd byte stays in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace e7700 {

// What a zero byte of the stored text becomes in the cell.
enum class ZeroBytes {
    as_blanks,  // shown as a blank (the text keeps its full width)
    end_text,   // kept: the cell's text ends there
};

// How the blanks at the end of a text are stored.
enum class TrailingBlanks {
    as_zero_bytes,  // cut: zero bytes after the text (a blank text is all zero bytes)
    as_blanks,      // stored as they stand
};

// Writes the bytes' characters, pairs exchanged, into the cell (as many as both hold) and a
// terminator when the cell has room.
void swapped_pairs_to_text(std::span<const std::uint8_t> bytes, ZeroBytes zeros,
                           std::span<char> cell);
// Stores the text (up to its end or a zero byte, padded with blanks to the bytes' length, cut
// beyond it) with each pair exchanged.
void text_to_swapped_pairs(std::string_view text, TrailingBlanks trailing,
                           std::span<std::uint8_t> bytes);

}  // namespace e7700
