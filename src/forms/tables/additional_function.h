// SPDX-License-Identifier: MIT
// Additional Function (35): a grid of feature switches, one line per word of 16 switches
// (SYS1-SYS4, COS1-COS8, TRG1-TRG8), FNC 16 on the left down to FNC 1 on the right.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace additional_function_layout {
inline constexpr int system_words = 4;  // SYS1-SYS4
inline constexpr int classes = 8;       // COS1-COS8
inline constexpr int trunk_groups = 8;  // TRG1-TRG8
inline constexpr int lines = system_words + classes + trunk_groups;
inline constexpr int fields_per_line = 16;
inline constexpr int cell_stride = 2;
}  // namespace additional_function_layout

inline constexpr ScreenShape additional_function_shape = {
    .number = screen_number::additional_function,
    .key_set = key_set_id::form,
    .cell_stride = additional_function_layout::cell_stride,
    .lines = additional_function_layout::lines,
    .fields_per_line = additional_function_layout::fields_per_line,
};

// The field of switch FNC `fnc` (1-16) on line `line` (0-19: SYS1 .. TRG8).
constexpr int fnc_field(int line, int fnc) {
    return line * additional_function_layout::fields_per_line +
           (additional_function_layout::fields_per_line - fnc);
}

extern const ScreenDef additional_function_screen;

}  // namespace e7700
