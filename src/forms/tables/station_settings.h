// SPDX-License-Identifier: MIT
// Station Setting 1, 2, 3 (6, 7, 8): eight jacks a page, two rows each (the DPT port on rows 7,
// 9, ... 21, its XDP port on the row below), the jack labels "%02d-%1d" beside them.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

// What the three screens share: the rows of a page.
namespace station_layout {
inline constexpr int jacks_per_page = 8;
inline constexpr int rows_per_jack = 2;  // DPT, XDP
inline constexpr int lines = jacks_per_page * rows_per_jack;
inline constexpr int first_row = 7;
}  // namespace station_layout

namespace station_1_layout {
inline constexpr int fields_per_line = 12;
inline constexpr int label_column = 15;
inline constexpr int cell_stride = 11;
}  // namespace station_1_layout

namespace station_2_layout {
inline constexpr int fields_per_line = 18;
inline constexpr int label_column = 15;
inline constexpr int cell_stride = 18;
}  // namespace station_2_layout

namespace station_3_layout {
inline constexpr int co_lines = 24;
inline constexpr int fields_per_line = 2 * co_lines;  // day, then night
inline constexpr int label_column = 12;
inline constexpr int cell_stride = 2;
}  // namespace station_3_layout

// Station Setting 1: the columns of a row in cursor order. XDP is a placeholder on XDP rows.
enum class Station1Column {
    ext = 0,
    name = 1,
    xdp = 2,
    exg = 3,
    door_day_1 = 4,    // doorphones 1-4, day: 4-7
    door_night_1 = 8,  // doorphones 1-4, night: 8-11
};

// Station Setting 2: COS, DIL 1:N day (trunk groups 1-8), night (1-8), Mailbox ID.
enum class Station2Column {
    cos = 0,
    dil_day_1 = 1,
    dil_night_1 = 9,
    mailbox = 17,
};

// The column of doorphone d (0-3) or trunk group t (0-7) counted from the first of its kind.
constexpr Station1Column operator+(Station1Column first, int k) {
    return static_cast<Station1Column>(static_cast<int>(first) + k);
}
constexpr Station2Column operator+(Station2Column first, int k) {
    return static_cast<Station2Column>(static_cast<int>(first) + k);
}

constexpr int station_1_field(int row, Station1Column column) {
    return row * station_1_layout::fields_per_line + static_cast<int>(column);
}
constexpr int station_2_field(int row, Station2Column column) {
    return row * station_2_layout::fields_per_line + static_cast<int>(column);
}
// Station Setting 3: CO line `line` (0-23) by day or by night.
constexpr int station_3_field(int row, bool night, int line) {
    return row * station_3_layout::fields_per_line + (night ? station_3_layout::co_lines : 0) +
           line;
}

// The three screens' grids: 16 rows of a page, 12, 18 or 48 fields a row.
constexpr ScreenShape station_shape(int number, int fields_per_line, int cell_stride) {
    return {.number = number,
            .key_set = key_set_id::paged_form,
            .cell_stride = cell_stride,
            .lines = station_layout::lines,
            .fields_per_line = fields_per_line};
}
inline constexpr ScreenShape station_setting_1_shape =
    station_shape(screen_number::station_setting_1, station_1_layout::fields_per_line,
                  station_1_layout::cell_stride);
inline constexpr ScreenShape station_setting_2_shape =
    station_shape(screen_number::station_setting_2, station_2_layout::fields_per_line,
                  station_2_layout::cell_stride);
inline constexpr ScreenShape station_setting_3_shape =
    station_shape(screen_number::station_setting_3, station_3_layout::fields_per_line,
                  station_3_layout::cell_stride);

extern const ScreenDef station_setting_1_screen;
extern const ScreenDef station_setting_2_screen;
extern const ScreenDef station_setting_3_screen;

}  // namespace e7700
