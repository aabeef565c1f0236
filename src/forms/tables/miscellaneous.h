// SPDX-License-Identifier: MIT
// Miscellaneous (21): single settings of the whole system on a grid of 11 lines of 8 fields,
// one setting (or one row of eight) a line; the places a line does not use are hidden fields.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace miscellaneous_layout {
inline constexpr int lines = 11;
inline constexpr int fields_per_line = 8;
inline constexpr int cell_stride = 8;
inline constexpr int password_width = 7;
inline constexpr int priorities = 8;  // local access priorities 1-8
inline constexpr int groups = 8;      // extension groups 1-8 of call hunting
}  // namespace miscellaneous_layout

inline constexpr ScreenShape miscellaneous_shape = {
    .number = screen_number::miscellaneous,
    .key_set = key_set_id::form,
    .cell_stride = miscellaneous_layout::cell_stride,
    .lines = miscellaneous_layout::lines,
    .fields_per_line = miscellaneous_layout::fields_per_line,
};

// The lines of the grid, in cursor order.
enum class MiscLine {
    master_card = 0,
    slave_card = 1,
    password = 2,
    operator_1 = 3,
    operator_2 = 4,
    manager = 5,
    local_access = 6,  // priorities 1-8
    call_hunting = 7,  // EXG 1-8
    spd_trs_override = 8,
    auto_hold = 9,
    adjust_time = 10,  // hour, minutes, AM/PM
};

// Places of the Adjust Time line.
enum class AdjustTimePart { hour = 0, minute = 1, am_pm = 2 };

// Field `place` of a line.
constexpr int misc_field(MiscLine line, int place = 0) {
    return static_cast<int>(line) * miscellaneous_layout::fields_per_line + place;
}
constexpr int misc_field(AdjustTimePart part) {
    return misc_field(MiscLine::adjust_time, static_cast<int>(part));
}

extern const ScreenDef miscellaneous_screen;

}  // namespace e7700
