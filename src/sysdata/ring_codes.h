// DIL 1:N ringing (blocks 0x46 and 0x47): how a port rings for an incoming call of a trunk
// group, one nibble per group, four groups to a word (group t in word t / 4, the first of each
// word in bits 12-15, as packed digit codes are).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace e7700 {

// The nibble of each option of the ringing column, in option order: "D" disabled, "0" at
// once, "1", "3", "6" after that many rings, "N" no ring.
inline constexpr std::array<std::uint8_t, 6> kRingCodes = {0, 8, 9, 11, 14, 15};

// The option shown for a nibble; a nibble without an option of its own shows as "D" (0).
constexpr int ring_option(unsigned nibble) {
    for (std::size_t i = 0; i < kRingCodes.size(); ++i)
        if (kRingCodes[i] == (nibble & 0xF)) return static_cast<int>(i);
    return 0;
}

// The nibble stored for an option (0, disabled, for an index outside the list).
constexpr std::uint8_t ring_code(int option) {
    return option >= 0 && option < static_cast<int>(kRingCodes.size())
               ? kRingCodes[static_cast<std::size_t>(option)]
               : 0;
}

}  // namespace e7700
