// SPDX-License-Identifier: MIT
// DIL 1:N ringing (blocks 0x46 and 0x47): how a port rings for an incoming call of a trunk
// group, one nibble per group, four groups to a word (group t in word t / 4, the first of each
// word in bits 12-15, as packed digit codes are).
#pragma once

#include <array>
#include <cstdint>

namespace e7700 {

// The nibble of each option of the ringing column, in option order: "D" disabled, "0" at
// once, "1", "3", "6" after that many rings, "N" no ring. A nibble without an option of its
// own names no ringing the screens know.
inline constexpr std::array<std::uint16_t, 6> kRingCodes = {0, 8, 9, 11, 14, 15};

}  // namespace e7700
