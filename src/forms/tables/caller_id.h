// SPDX-License-Identifier: MIT
// Caller ID (36): the table of 500 caller numbers and the names the PBX shows for them, ten
// entries a page (50 pages), one line per entry: its code, its name.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace caller_id_layout {
inline constexpr int entries = 500;
inline constexpr int lines = 10;  // entries a page
inline constexpr int pages = entries / lines;
inline constexpr int fields_per_line = 2;
inline constexpr int code_width = 11;
inline constexpr int name_width = 15;
inline constexpr int cell_stride = 16;
inline constexpr int first_row = 8;
inline constexpr int number_column = 10;  // "%3d" entry numbers
}  // namespace caller_id_layout

inline constexpr ScreenShape caller_id_shape = {
    .number = screen_number::caller_id,
    .key_set = key_set_id::paged_form,
    .cell_stride = caller_id_layout::cell_stride,
    .lines = caller_id_layout::lines,
    .fields_per_line = caller_id_layout::fields_per_line,
};

enum class CallerColumn { code = 0, name = 1 };

constexpr int caller_field(int row, CallerColumn column) {
    return row * caller_id_layout::fields_per_line + static_cast<int>(column);
}

extern const ScreenDef caller_id_screen;

}  // namespace e7700
