// SPDX-License-Identifier: MIT
#include "console/row_numbers.h"

#include <cstdio>

namespace e7700 {

// Formats one running number with a printf pattern chosen by the format; the widths are minimums,
// so 100 as two_digits still gives "100", and only digit_pairs uses the suffix.
std::string row_number_text(int number, RowNumberFormat format, int suffix) {
    // Room for the longest pair: 11 characters per int, the dash and the NUL make 24.
    char text[24];
    switch (format) {
        case RowNumberFormat::two_digits:
            std::snprintf(text, sizeof text, "%02d", number);
            break;
        case RowNumberFormat::three_wide:
            std::snprintf(text, sizeof text, "%3d", number);
            break;
        case RowNumberFormat::one_digit:
            std::snprintf(text, sizeof text, "%01d", number);
            break;
        case RowNumberFormat::digit_pairs:
            std::snprintf(text, sizeof text, "%02d-%1d", number, suffix);
            break;
    }
    return text;
}

}  // namespace e7700
