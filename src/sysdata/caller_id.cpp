// SPDX-License-Identifier: MIT
#include "sysdata/caller_id.h"

#include <algorithm>

#include "sysdata/swapped_pairs.h"

namespace e7700 {
namespace {

// Converts a caller name between a screen cell and its 16-byte record. Both directions hand the
// exchange of byte pairs to the swapped-pairs routines and add only the length limits. Storing
// also puts the 0xFF mark over the name's closing zero byte, which the exchange has moved from
// place 15 to byte 14.
constexpr std::size_t kMarkByte = 14;
constexpr std::uint8_t kMark = 0xFF;

}  // namespace

void caller_name_to_text(std::span<const std::uint8_t> record, std::span<char> cell) {
    const std::size_t shown = std::min(cell.size(), kCallerNameLength);
    swapped_pairs_to_text(record.first(std::min(record.size(), kCallerNameBytes)),
                          ZeroBytes::as_blanks, cell.first(shown));
    // A cell of exactly 15 characters or fewer gets no terminator.
    if (cell.size() > shown) cell[shown] = '\0';
}

void text_to_caller_name(std::string_view text, std::span<std::uint8_t> record) {
    // A record too short for a whole name is left untouched.
    if (record.size() < kCallerNameBytes) return;
    const std::span<std::uint8_t> name = record.first(kCallerNameBytes);
    // The 16th character is the zero byte that ends a name of 15.
    text_to_swapped_pairs(text.substr(0, std::min(text.size(), kCallerNameLength)),
                          TrailingBlanks::as_zero_bytes, name);
    // This must follow the conversion, which writes all 16 bytes and would overwrite the mark.
    name[kMarkByte] = kMark;
}

}  // namespace e7700
