// SPDX-License-Identifier: MIT
// Station Setting 1 (6): EXT, Name, XDP, EXG and the doorphones of each jack.
#pragma once

#include "forms/screen_numbers.h"
#include "forms/tables/station_pages.h"

namespace e7700 {

namespace station_1_layout {
inline constexpr int fields_per_line = 12;
inline constexpr int label_column = 15;
inline constexpr int cell_stride = 11;
}  // namespace station_1_layout

// Station Setting 1: the columns of a row in cursor order. XDP is a placeholder on XDP rows.
enum class Station1Column {
    ext = 0,
    name = 1,
    xdp = 2,
    exg = 3,
    door_day_1 = 4,    // doorphones 1-4, day: 4-7
    door_night_1 = 8,  // doorphones 1-4, night: 8-11
};

// The column of doorphone d (0-3) counted from the first of its kind.
constexpr Station1Column operator+(Station1Column first, int k) {
    return static_cast<Station1Column>(static_cast<int>(first) + k);
}

constexpr int station_1_field(int row, Station1Column column) {
    return row * station_1_layout::fields_per_line + static_cast<int>(column);
}

inline constexpr ScreenShape station_setting_1_shape =
    station_shape(screen_number::station_setting_1, station_1_layout::fields_per_line,
                  station_1_layout::cell_stride);

extern const ScreenDef station_setting_1_screen;

}  // namespace e7700
