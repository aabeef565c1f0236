// SPDX-License-Identifier: MIT
// Running numbers beside the rows of a page (CO lines, jacks, entries), written alike on the
// display and into a page of the ASCII listing: one text per number, from a column and row
// downwards.
#pragma once

#include <string>

namespace e7700 {

enum class RowNumberFormat {
    two_digits,   // "%02d", one row per number
    three_wide,   // "%3d", one row per number
    one_digit,    // "%01d", one row per number
    digit_pairs,  // "%02d-%1d", two rows per number: 01-1, 01-2, 02-1, ...
};

// The numbers first .. first + count - 1 from (column, row) down.
struct RowNumbers {
    int first;
    int count;
    int column;
    int row;
    RowNumberFormat format;
};

// The text of one number; `suffix` is the 1 or 2 of a digit pair.
std::string row_number_text(int number, RowNumberFormat format, int suffix = 0);

// Calls put(text, column, row) for every text of the numbers.
template <typename Put>
void for_each_row_number(const RowNumbers& n, Put&& put) {
    for (int i = 0; i < n.count; ++i) {
        if (n.format == RowNumberFormat::digit_pairs) {
            put(row_number_text(n.first + i, n.format, 1), n.column, n.row + 2 * i);
            put(row_number_text(n.first + i, n.format, 2), n.column, n.row + 2 * i + 1);
        } else {
            put(row_number_text(n.first + i, n.format), n.column, n.row + i);
        }
    }
}

}  // namespace e7700
