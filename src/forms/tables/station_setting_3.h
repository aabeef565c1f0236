// SPDX-License-Identifier: MIT
// Station Setting 3 (8): the outgoing permission of each jack on each CO line, by day and by
// night.
#pragma once

#include "forms/screen_numbers.h"
#include "forms/tables/station_pages.h"

namespace e7700 {

namespace station_3_layout {
inline constexpr int co_lines = 24;
inline constexpr int fields_per_line = 2 * co_lines;  // day, then night
inline constexpr int label_column = 12;
inline constexpr int cell_stride = 2;
}  // namespace station_3_layout

// Station Setting 3: CO line `line` (0-23) by day or by night.
constexpr int station_3_field(int row, bool night, int line) {
    return row * station_3_layout::fields_per_line + (night ? station_3_layout::co_lines : 0) +
           line;
}

inline constexpr ScreenShape station_setting_3_shape =
    station_shape(screen_number::station_setting_3, station_3_layout::fields_per_line,
                  station_3_layout::cell_stride);

extern const ScreenDef station_setting_3_screen;

}  // namespace e7700
