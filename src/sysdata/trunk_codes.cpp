// SPDX-License-Identifier: MIT
#include "sysdata/trunk_codes.h"

#include <algorithm>
#include <optional>

#include "sysdata/detail/cell_writer.h"
#include "sysdata/digits.h"
#include "sysdata/text_routines.h"

namespace e7700 {

namespace {

// The digit code of an access-code character, or nothing for a blank or an unknown one.
std::optional<unsigned> access_digit(char c) {
    if (c == ' ' || c == '\0') return std::nullopt;
    const int code = kDigitsAndStar.code_of(c);
    // A negative result means the character has no code, and 0 is the code of the blank; neither
    // may fill a nibble.
    if (code <= 0) return std::nullopt;
    return static_cast<unsigned>(code);
}

}  // namespace

void access_code_to_text(std::uint8_t code, std::span<char> cell) {
    detail::CellWriter w(cell);
    w.put(kDigitsAndStar.symbol(code >> 4));
    w.put(kDigitsAndStar.symbol(code & 0xF));
    w.terminate();
}

std::uint8_t text_to_access_code(std::string_view text) {
    const std::string_view t = until_nul(text);
    // Nibbles that get no digit stay at 0xF: "12" gives 0x12, "9" gives 0x9F and " 1" gives 0x1F.
    unsigned code = kNoAccessCode;
    bool high_set = false;
    for (std::size_t i = 0; i < std::min(t.size(), kAccessCodeWidth); ++i) {
        const auto digit = access_digit(t[i]);
        // An unknown character is passed over like a blank and leaves high_set alone, so the digit
        // after it still takes the high nibble.
        if (!digit) continue;
        if (!high_set) {
            code = (code & 0x0F) | *digit << 4;
            high_set = true;
        } else {
            code = (code & 0xF0) | *digit;
        }
    }
    return static_cast<std::uint8_t>(code);
}

}  // namespace e7700
