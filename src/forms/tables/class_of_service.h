// SPDX-License-Identifier: MIT
// Class of Service (14): one row per class of service 1-8 (rows 8-15), nine settings a row.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace class_of_service_layout {
inline constexpr int lines = 8;
inline constexpr int fields_per_line = 9;
inline constexpr int first_row = 8;
inline constexpr int number_column = 2;  // "%3d" class numbers
inline constexpr int cell_stride = 2;
}  // namespace class_of_service_layout

// The columns of a row in cursor order.
enum class CosColumn {
    trs_day = 0,
    trs_night = 1,
    duration_limit = 2,
    transfer_to_co = 3,
    call_forward_to_co = 4,
    busy_override = 5,
    busy_override_deny = 6,
    dnd_override = 7,
    account_code = 8,
};

constexpr int cos_field(int row, CosColumn column) {
    return row * class_of_service_layout::fields_per_line + static_cast<int>(column);
}

inline constexpr ScreenShape class_of_service_shape = {
    .number = screen_number::class_of_service,
    .key_set = key_set_id::copy_form,
    .cell_stride = class_of_service_layout::cell_stride,
    .lines = class_of_service_layout::lines,
    .fields_per_line = class_of_service_layout::fields_per_line,
};

extern const ScreenDef class_of_service_screen;

}  // namespace e7700
