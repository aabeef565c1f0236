// SPDX-License-Identifier: MIT
#include "maint/memory_space.h"

#include <algorithm>

namespace e7700 {

// Keeps requests and typed addresses inside the 24-bit space that ends at kMemoryTop; an odd
// address passes both functions, so callers test that themselves.
std::uint8_t words_in_space(std::uint32_t address, std::uint8_t count) {
    if (address > kMemoryTop) return 0;
    // From FFFFFC two words remain, (3 + 1) / 2; from FFFFFF only one byte is left and the
    // division gives 0.
    const std::uint32_t room = (kMemoryTop - address + 1) / 2;
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(count, room));
}

std::optional<std::uint32_t> parse_address(std::string_view text) {
    std::uint32_t value = 0;
    bool any = false;
    for (char c : text) {
        if (c == ' ') continue;
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        // Tested before the shift, so the value cannot pass kMemoryTop. Leading zeros do not
        // count: 00FFFFFE is accepted.
        if (value > (kMemoryTop >> 4)) return std::nullopt;  // more than six digits
        value = value << 4 | static_cast<std::uint32_t>(digit);
        any = true;
    }
    if (!any) return std::nullopt;
    return value;
}

std::string_view unit_name(int unit) {
    return unit == 0 ? "Self" : "Mate";
}

}  // namespace e7700
