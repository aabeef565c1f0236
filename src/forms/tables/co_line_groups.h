// SPDX-License-Identifier: MIT
// CO Line Groups (TRG) (4): one row per trunk group 1-8 (rows 8-15), nine settings a row.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace co_line_groups_layout {
inline constexpr int lines = 8;
inline constexpr int fields_per_line = 9;
inline constexpr int first_row = 8;
inline constexpr int number_column = 6;  // "%3d" trunk group numbers
inline constexpr int cell_stride = 7;
}  // namespace co_line_groups_layout

// The columns of a row in cursor order.
enum class TrgColumn {
    intercept_day = 0,
    intercept_night = 1,
    flash_time = 2,
    pause_time = 3,
    dsc_time = 4,
    access_1 = 5,
    access_2 = 6,
    access_3 = 7,
    access_4 = 8,
};

inline constexpr ScreenShape co_line_groups_shape = {
    .number = screen_number::co_line_groups,
    .key_set = key_set_id::copy_form,
    .cell_stride = co_line_groups_layout::cell_stride,
    .lines = co_line_groups_layout::lines,
    .fields_per_line = co_line_groups_layout::fields_per_line,
};

constexpr int trg_field(int row, TrgColumn column) {
    return row * co_line_groups_layout::fields_per_line + static_cast<int>(column);
}

extern const ScreenDef co_line_groups_screen;

}  // namespace e7700
