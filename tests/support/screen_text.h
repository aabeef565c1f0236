// SPDX-License-Identifier: MIT
// Reading the screen in tests: text of rows and spans, attributes.
#pragma once

#include <string>

#include "console/screen.h"

namespace e7700::testing {

// The 80 characters of a row, trailing blanks kept.
std::string row_text(const Screen& screen, int row);
// `length` characters from (column, row).
std::string text_at(const Screen& screen, int column, int row, int length);
// The row without trailing blanks.
std::string trimmed_row(const Screen& screen, int row);

}  // namespace e7700::testing
