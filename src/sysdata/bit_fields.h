// SPDX-License-Identifier: MIT
// Bit fields of 16-bit words.
#pragma once

#include <cstdint>

namespace e7700 {

// (word >> shift) & mask.
constexpr std::uint16_t get_bits(std::uint16_t word, std::uint16_t mask, unsigned shift) {
    return static_cast<std::uint16_t>((word >> shift) & mask);
}

// The word with the mask's bits at the shift replaced by value << shift. The value is not
// masked: callers pass values that fit (bits of a wider value land beside the field).
constexpr std::uint16_t set_bits(std::uint16_t word, std::uint16_t mask, unsigned shift,
                                 std::uint16_t value) {
    const unsigned cleared = word & ~(static_cast<unsigned>(mask) << shift);
    return static_cast<std::uint16_t>(cleared | (static_cast<unsigned>(value) << shift));
}

}  // namespace e7700
