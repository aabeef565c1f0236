// SPDX-License-Identifier: MIT
// ARS Leading Digit (30) of automatic route selection.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

// ARS Leading Digit: two routing plans a page, 50 entries each on seven lines of eight (the
// last six places of each plan's seventh line are hidden).
namespace ars_leading_layout {
inline constexpr int pages = 4;
inline constexpr int plans_per_page = 2;
inline constexpr int entries = 50;
inline constexpr int lines_per_plan = 7;
inline constexpr int lines = plans_per_page * lines_per_plan;
inline constexpr int fields_per_line = 8;
inline constexpr int fields_per_plan = lines_per_plan * fields_per_line;
inline constexpr int code_width = 7;
inline constexpr int cell_stride = 8;
inline constexpr int plan_number_column = 17;  // the plan's digit after "Routing Plan No. "
inline constexpr int first_plan_row = 4;
inline constexpr int second_plan_row = 14;
}  // namespace ars_leading_layout

inline constexpr ScreenShape ars_leading_shape = {
    .number = screen_number::ars_leading_digit,
    .key_set = key_set_id::paged_form_no_copy,
    .cell_stride = ars_leading_layout::cell_stride,
    .lines = ars_leading_layout::lines,
    .fields_per_line = ars_leading_layout::fields_per_line,
};

// The page's first or second plan (0, 1), entry 0-49.
constexpr int ars_leading_field(int plan_of_page, int entry) {
    return plan_of_page * ars_leading_layout::fields_per_plan + entry;
}

extern const ScreenDef ars_leading_digit_screen;

}  // namespace e7700
