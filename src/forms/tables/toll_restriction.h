// SPDX-License-Identifier: MIT
// TRS Deny (25) and TRS Exception (26): the dialled-number codes of toll restriction levels
// 2-6, one column per level and one row per entry (20 deny codes, 5 exception codes).
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace toll_restriction_layout {
inline constexpr int levels = 5;  // LVL2-LVL6, one field each in a row
inline constexpr int fields_per_line = levels;
inline constexpr int first_level = 2;
inline constexpr int deny_lines = 20;
inline constexpr int exception_lines = 5;
inline constexpr int first_row = 4;
inline constexpr int number_column = 14;  // "%02d" entry numbers
inline constexpr int code_width = 7;
inline constexpr int cell_stride = 8;
}  // namespace toll_restriction_layout

inline constexpr ScreenShape trs_deny_shape = {
    .number = screen_number::trs_deny,
    .key_set = key_set_id::form,
    .cell_stride = toll_restriction_layout::cell_stride,
    .lines = toll_restriction_layout::deny_lines,
    .fields_per_line = toll_restriction_layout::fields_per_line,
};
inline constexpr ScreenShape trs_exception_shape = {
    .number = screen_number::trs_exception,
    .key_set = key_set_id::form,
    .cell_stride = toll_restriction_layout::cell_stride,
    .lines = toll_restriction_layout::exception_lines,
    .fields_per_line = toll_restriction_layout::fields_per_line,
};

extern const ScreenDef trs_deny_screen;
extern const ScreenDef trs_exception_screen;

}  // namespace e7700
