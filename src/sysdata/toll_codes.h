// SPDX-License-Identifier: MIT
// Toll restriction code entries (TRS Deny, TRS Exception): two words holding 7 codes of
// kDigitsAndStar, the first three in bits 8-11, 4-7 and 0-3 of the first word and the other
// four in the second word from bits 12-15 down. Bits 12-15 of the first word are always 0xF;
// an entry whose first word has 0xFFF in bits 0-11 is empty.
//
// A stored code has always 7 places: every blank of a typed code is kept as "*", the
// wildcard that matches any digit, so that 12 stores 1, 2 and five "*" and shows as 12*****.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "sysdata/words.h"

namespace e7700 {

inline constexpr std::size_t kTollCodeWords = 2;
inline constexpr std::size_t kTollCodeWidth = 7;

// Writes the 7 characters (blanks for an empty entry) and a terminator when the cell has
// room for it. An entry of fewer than two words shows as empty.
void toll_code_to_text(ConstWordSpan entry, std::span<char> cell);
// Fills both words with 0xFFFF; a blank text stops there (the empty entry). Otherwise the
// 7 places, blanks and missing places as "*", are coded in order; a character that has no
// code leaves its place at 0xF.
void text_to_toll_code(std::string_view text, WordSpan entry);

}  // namespace e7700
