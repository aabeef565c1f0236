// SPDX-License-Identifier: MIT
#include "sysdata/swapped_pairs.h"

#include <algorithm>

#include "sysdata/text_routines.h"

namespace e7700 {

namespace {

// The position a character stands at once its pair is exchanged.
std::size_t swapped(std::size_t i, std::size_t size) {
    // XOR with 1 maps 0 to 1, 1 to 0, 2 to 3 and 3 to 2. With size 5, position 4 has partner 5,
    // which lies outside, so it stays at 4.
    const std::size_t partner = i ^ 1u;
    return partner < size ? partner : i;
}

}  // namespace

void swapped_pairs_to_text(std::span<const std::uint8_t> bytes, ZeroBytes zeros,
                           std::span<char> cell) {
    const std::size_t n = std::min(bytes.size(), cell.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Pairs are taken over all the bytes, not over n: a 3-character cell on 4 bytes shows
        // bytes 1, 0 and 3.
        const auto c = static_cast<char>(bytes[swapped(i, bytes.size())]);
        cell[i] = c == '\0' && zeros == ZeroBytes::as_blanks ? ' ' : c;
    }
    if (n < cell.size()) cell[n] = '\0';
}

void text_to_swapped_pairs(std::string_view text, TrailingBlanks trailing,
                           std::span<std::uint8_t> bytes) {
    const auto t = until_nul(text).substr(0, bytes.size());
    std::size_t kept = t.size();
    if (trailing == TrailingBlanks::as_zero_bytes)
        while (kept > 0 && t[kept - 1] == ' ') --kept;
    const std::uint8_t pad = trailing == TrailingBlanks::as_zero_bytes ? 0 : ' ';
    // Runs over every byte, so nothing of the old text is left: "ABC" in 4 bytes becomes B, A,
    // pad, C.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[swapped(i, bytes.size())] = i < kept ? static_cast<std::uint8_t>(t[i]) : pad;
}

}  // namespace e7700
