// SPDX-License-Identifier: MIT
// Speed Dial (15): the 100 system speed-dial entries, 20 a page on rows 4-23, a name and a
// number each.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace speed_dial_layout {
inline constexpr int lines = 20;
inline constexpr int fields_per_line = 2;
inline constexpr int pages = 5;
inline constexpr int first_row = 4;
inline constexpr int number_column = 20;  // "%02d" entry numbers
inline constexpr int name_width = 10;
inline constexpr int number_width = 24;
inline constexpr int cell_stride = 25;
}  // namespace speed_dial_layout

enum class SpeedDialColumn { name = 0, number = 1 };

constexpr int speed_dial_field(int row, SpeedDialColumn column) {
    return row * speed_dial_layout::fields_per_line + static_cast<int>(column);
}

inline constexpr ScreenShape speed_dial_shape = {
    .number = screen_number::speed_dial,
    .key_set = key_set_id::paged_form_no_copy,
    .cell_stride = speed_dial_layout::cell_stride,
    .lines = speed_dial_layout::lines,
    .fields_per_line = speed_dial_layout::fields_per_line,
};

extern const ScreenDef speed_dial_screen;

}  // namespace e7700
