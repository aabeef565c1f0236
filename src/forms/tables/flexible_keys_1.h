// SPDX-License-Identifier: MIT
// Flexible Keys 1 (9): the 24 CO keys of a jack, key r + 1 and key r + 13 on grid row r
// (screen row 8 + r).
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_numbers.h"
#include "forms/tables/key_pages.h"

namespace e7700 {

namespace flexible_keys_1_layout {
inline constexpr int keys = 24;
inline constexpr int lines = 12;
inline constexpr int fields_per_line = 2;
inline constexpr int first_row = 8;
inline constexpr int number_column = 10;  // "%02d" jack number
}  // namespace flexible_keys_1_layout

inline constexpr ScreenShape flexible_keys_1_shape = {
    .number = screen_number::flexible_keys_1,
    .key_set = key_set_id::jack_form,
    .cell_stride = kKeyCellStride,
    .lines = flexible_keys_1_layout::lines,
    .fields_per_line = flexible_keys_1_layout::fields_per_line,
};
// Flexible Keys 1: the field of CO key `key` (1-24).
constexpr int co_key_field(int key) {
    const int k = key - 1;
    return (k % flexible_keys_1_layout::lines) * flexible_keys_1_layout::fields_per_line +
           k / flexible_keys_1_layout::lines;
}

extern const ScreenDef flexible_keys_1_screen;

}  // namespace e7700
