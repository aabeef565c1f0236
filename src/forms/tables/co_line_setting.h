// SPDX-License-Identifier: MIT
// The line and station programming screens. CO Line Setting (3): 12 CO lines a page, ten
// fields a line (CON, TRG, DIAL, DTMF, PPS, CID, CPC mode, CPC out, DIL day, DIL night).
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

// CO Line Setting: the grid of a page, where its rows stand and the columns of a row in
// cursor order.
namespace co_line_layout {
inline constexpr int lines = 12;
inline constexpr int fields_per_line = 10;
inline constexpr int first_row = 9;
inline constexpr int number_column = 16;  // "%02d" CO line numbers
inline constexpr int cell_stride = 7;
}  // namespace co_line_layout

enum class CoLineColumn {
    con = 0,
    trg = 1,
    dial = 2,
    dtmf = 3,
    pps = 4,
    cid = 5,
    cpc_mode = 6,
    cpc_out = 7,
    dil_day = 8,
    dil_night = 9,
};

inline constexpr ScreenShape co_line_shape = {
    .number = screen_number::co_line_setting,
    .key_set = key_set_id::paged_form,
    .cell_stride = co_line_layout::cell_stride,
    .lines = co_line_layout::lines,
    .fields_per_line = co_line_layout::fields_per_line,
};

// Field index of a column in row r of the page.
constexpr int co_line_field(int row, CoLineColumn column) {
    return row * co_line_layout::fields_per_line + static_cast<int>(column);
}

extern const ScreenDef co_line_screen;

}  // namespace e7700
