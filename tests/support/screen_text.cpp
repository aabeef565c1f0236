// SPDX-License-Identifier: MIT
#include "support/screen_text.h"

namespace e7700::testing {

// Copies characters out of screen cells, one per cell and without attributes. The row functions
// take their span from column 1, so columns count from 1, not 0.
std::string text_at(const Screen& screen, int column, int row, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c)
        text.push_back(static_cast<char>(screen.cell(c, row).ch));
    return text;
}

std::string row_text(const Screen& screen, int row) {
    return text_at(screen, 1, row, kScreenColumns);
}

std::string trimmed_row(const Screen& screen, int row) {
    std::string text = row_text(screen, row);
    // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace e7700::testing
