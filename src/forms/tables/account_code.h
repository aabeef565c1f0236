// SPDX-License-Identifier: MIT
// Account Code/Special Carrier (18): the 20 account codes and the 20 special-carrier codes,
// one of each a row on rows 4-23.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace account_code_layout {
inline constexpr int lines = 20;
inline constexpr int fields_per_line = 2;
inline constexpr int first_row = 4;
inline constexpr int account_number_column = 19;  // "%02d" LOC numbers
inline constexpr int carrier_number_column = 46;
inline constexpr int account_width = 10;
inline constexpr int carrier_width = 7;
inline constexpr int cell_stride = 11;
}  // namespace account_code_layout

enum class AccountCodeColumn { account_code = 0, special_carrier = 1 };

constexpr int account_code_field(int row, AccountCodeColumn column) {
    return row * account_code_layout::fields_per_line + static_cast<int>(column);
}

inline constexpr ScreenShape account_code_shape = {
    .number = screen_number::account_code,
    .key_set = key_set_id::form,
    .cell_stride = account_code_layout::cell_stride,
    .lines = account_code_layout::lines,
    .fields_per_line = account_code_layout::fields_per_line,
};

extern const ScreenDef account_code_screen;

}  // namespace e7700
