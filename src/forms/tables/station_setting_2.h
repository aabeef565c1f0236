// SPDX-License-Identifier: MIT
// Station Setting 2 (7): COS, DIL 1:N by day and by night and the Mailbox ID of each jack.
#pragma once

#include "forms/screen_numbers.h"
#include "forms/tables/station_pages.h"

namespace e7700 {

namespace station_2_layout {
inline constexpr int fields_per_line = 18;
inline constexpr int label_column = 15;
inline constexpr int cell_stride = 18;
}  // namespace station_2_layout

// Station Setting 2: COS, DIL 1:N day (trunk groups 1-8), night (1-8), Mailbox ID.
enum class Station2Column {
    cos = 0,
    dil_day_1 = 1,
    dil_night_1 = 9,
    mailbox = 17,
};

// The column of trunk group t (0-7) counted from the first of its kind.
constexpr Station2Column operator+(Station2Column first, int k) {
    return static_cast<Station2Column>(static_cast<int>(first) + k);
}

constexpr int station_2_field(int row, Station2Column column) {
    return row * station_2_layout::fields_per_line + static_cast<int>(column);
}

inline constexpr ScreenShape station_setting_2_shape =
    station_shape(screen_number::station_setting_2, station_2_layout::fields_per_line,
                  station_2_layout::cell_stride);

extern const ScreenDef station_setting_2_screen;

}  // namespace e7700
