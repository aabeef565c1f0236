// SPDX-License-Identifier: MIT
// The PBX's memory as the engineering tools address it: 24-bit even byte addresses, words of
// 16 bits, and what the tools share around a reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "forms/form_state.h"
#include "link/link.h"
#include "maint/engineering_state.h"

namespace e7700 {

inline constexpr std::uint32_t kMemoryTop = 0xFFFFFF;  // the last byte address

// What an engineering screen works with.
struct EngineeringContext {
    Console& console;
    FormState& forms;
    Link& link;
    EngineeringState& state;
};

// How many of `count` words from `address` lie at or below kMemoryTop: requests never reach
// past the 24-bit space, which the PBX refuses.
std::uint8_t words_in_space(std::uint32_t address, std::uint8_t count);

// The value of an address typed in hexadecimal, blanks removed; nothing when no digit is left
// or a character is not a hexadecimal digit.
std::optional<std::uint32_t> parse_address(std::string_view text);

// "Self" for unit 0, "Mate" for unit 1.
std::string_view unit_name(int unit);

}  // namespace e7700
