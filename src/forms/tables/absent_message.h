// SPDX-License-Identifier: MIT
// Absent Message (16): the nine messages, one a row on rows 8-16.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace absent_message_layout {
inline constexpr int lines = 9;
inline constexpr int fields_per_line = 1;
inline constexpr int message_width = 16;
inline constexpr int cell_stride = 17;
}  // namespace absent_message_layout

inline constexpr ScreenShape absent_message_shape = {
    .number = screen_number::absent_message,
    .key_set = key_set_id::form,
    .cell_stride = absent_message_layout::cell_stride,
    .lines = absent_message_layout::lines,
    .fields_per_line = absent_message_layout::fields_per_line,
};

extern const ScreenDef absent_message_screen;

}  // namespace e7700
