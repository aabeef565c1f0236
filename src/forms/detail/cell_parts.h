// SPDX-License-Identifier: MIT
// Reading the parts of a compound cell by position: the codecs place sub-fields at fixed
// offsets (the editors put them back in place), and a part may end early at a zero.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace e7700::detail {

// Up to n characters from position pos, ending early at a zero or the end of the cell.
inline std::string_view cell_part(std::span<const char> cell, std::size_t pos, std::size_t n) {
    if (pos >= cell.size()) return {};
    const std::size_t limit = std::min(n, cell.size() - pos);
    std::size_t len = 0;
    while (len < limit && cell[pos + len] != '\0') ++len;
    return {cell.data() + pos, len};
}

inline char cell_char(std::span<const char> cell, std::size_t pos) {
    return pos < cell.size() ? cell[pos] : '\0';
}

inline void set_cell_char(std::span<char> cell, std::size_t pos, char c) {
    if (pos < cell.size()) cell[pos] = c;
}

// The number of a leading two-digit kind ("00"-"10"); -1 when the cell holds none.
inline int two_digit_number(std::span<const char> cell) {
    const char tens = cell_char(cell, 0), units = cell_char(cell, 1);
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
    return (tens - '0') * 10 + (units - '0');
}

}  // namespace e7700::detail
