// SPDX-License-Identifier: MIT
#include "sysdata/toll_codes.h"

#include "sysdata/detail/cell_writer.h"
#include "sysdata/digits.h"
#include "sysdata/text_routines.h"

namespace e7700 {
namespace {

constexpr std::uint16_t kEmptyMark = 0x0FFF;  // bits 0-11 of an empty entry's first word
constexpr char kWildcard = '*';

// Place k (0-6) of the code is packed code k + 1: the first nibble is the fixed 0xF.
constexpr std::size_t nibble_of(std::size_t place) {
    return place + 1;
}

bool is_empty(ConstWordSpan entry) {
    // The size test must come first, since reading word 0 of an empty span aborts.
    return entry.size() < kTollCodeWords || (entry[0] & kEmptyMark) == kEmptyMark;
}

}  // namespace

void toll_code_to_text(ConstWordSpan entry, std::span<char> cell) {
    detail::CellWriter w(cell);
    const bool empty = is_empty(entry);
    for (std::size_t k = 0; k < kTollCodeWidth; ++k)
        w.put(empty ? ' ' : kDigitsAndStar.symbol(packed_code(entry, nibble_of(k))));
    w.terminate();
}

void text_to_toll_code(std::string_view text, WordSpan entry) {
    // Clipping keeps the fill below off the words of a following entry when a longer span is
    // passed.
    entry = entry.subspan(0, kTollCodeWords);
    for (std::size_t i = 0; i < entry.size(); ++i) entry.set(i, 0xFFFF);
    const std::string_view t = until_nul(text).substr(0, kTollCodeWidth);
    if (entry.size() < kTollCodeWords || is_blank(t)) return;
    for (std::size_t k = 0; k < kTollCodeWidth; ++k) {
        // "12" puts 1 and 2 into nibbles 1 and 2 and the wildcard into nibbles 3 to 7.
        const char c = k < t.size() && t[k] != ' ' ? t[k] : kWildcard;
        if (const int code = kDigitsAndStar.code_of(c); code >= 0)
            set_packed_code(entry, nibble_of(k), static_cast<unsigned>(code));
    }
}

}  // namespace e7700
