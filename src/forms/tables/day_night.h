// SPDX-License-Identifier: MIT
// Day/Night (13): the mode on row 8 (field 0, with a hidden field 1 beside it) and, for SUN to
// SAT on rows 11-17, the start times of day and of night mode.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace day_night_layout {
inline constexpr int lines = 8;  // the mode line, then SUN .. SAT
inline constexpr int fields_per_line = 2;
inline constexpr int mode_field = 0;
inline constexpr int first_time_field = 2;  // SUN Day, SUN Night, MON Day, ... SAT Night
inline constexpr int time_fields = 14;
inline constexpr int cell_stride = 10;
}  // namespace day_night_layout

inline constexpr ScreenShape day_night_shape = {
    .number = screen_number::day_night,
    .key_set = key_set_id::form,
    .cell_stride = day_night_layout::cell_stride,
    .lines = day_night_layout::lines,
    .fields_per_line = day_night_layout::fields_per_line,
};

extern const ScreenDef day_night_screen;

}  // namespace e7700
