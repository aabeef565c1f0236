// SPDX-License-Identifier: MIT
// The print file "P7700.PRT" in the working directory: screen images and dump texts, appended.
#pragma once

#include <string_view>

#include "console/console.h"

namespace e7700 {

inline constexpr std::string_view kPrintFileName = "P7700.PRT";

// Appends screen rows first_row..last_row (counted from 0) as text lines ending in CR LF, with
// trailing blanks dropped. The message shown meanwhile never reaches the file. False when the
// file could not be written ("Save error" is shown when it cannot be opened).
bool print_screen_rows(Console& console, int first_row, int last_row);

// Appends the text unchanged (no line end added).
bool append_print_text(Console& console, std::string_view text);

}  // namespace e7700
