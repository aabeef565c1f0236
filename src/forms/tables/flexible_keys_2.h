// SPDX-License-Identifier: MIT
// Flexible Keys 2 (10): PF keys 1-12 and names 1-10 on grid rows 0-11 (screen rows 4-15), the
// one-touch numbers SPD0-SPD9 and P-DL of the jack's second port on grid rows 12-15 (18-21).
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_numbers.h"
#include "forms/tables/key_pages.h"

namespace e7700 {

namespace flexible_keys_2_layout {
inline constexpr int pf_keys = 12;
inline constexpr int names = 10;
inline constexpr int one_touch_numbers = 11;  // SPD0-SPD9, P-DL
inline constexpr int lines = 16;
inline constexpr int fields_per_line = 3;
inline constexpr int first_key_row = 4;
inline constexpr int first_number_row = 18;
inline constexpr int number_column = 10;    // "%02d" jack number, on row 3 and row 17
inline constexpr int second_port_row = 17;  // "Jack No.   -2"
}  // namespace flexible_keys_2_layout

inline constexpr ScreenShape flexible_keys_2_shape = {
    .number = screen_number::flexible_keys_2,
    .key_set = key_set_id::jack_form,
    .cell_stride = kKeyCellStride,
    .lines = flexible_keys_2_layout::lines,
    .fields_per_line = flexible_keys_2_layout::fields_per_line,
};
// Flexible Keys 2: the fields of PF key `key` (1-12) and of name `name` (1-10).
constexpr int pf_key_field(int key) {
    return (key - 1) * flexible_keys_2_layout::fields_per_line;
}
constexpr int key_name_field(int name) {
    return (name - 1) * flexible_keys_2_layout::fields_per_line + 1;
}
// The one-touch numbers of the second port: SPD0-SPD9 are numbers 0-9, P-DL is number 10.
inline constexpr int kPdl = 10;
// Their fields: SPD0-SPD3 down the first column of grid rows 12-15, SPD4-SPD7 down the second,
// SPD8, SPD9 and P-DL down the third.
constexpr int one_touch_field(int number) {
    constexpr int first_line = flexible_keys_2_layout::pf_keys;
    const int column = number < 8 ? number / 4 : 2;
    const int line = number < 8 ? number % 4 : number - 8;
    return (first_line + line) * flexible_keys_2_layout::fields_per_line + column;
}

extern const ScreenDef flexible_keys_2_screen;

}  // namespace e7700
