// SPDX-License-Identifier: MIT
// System Time (22): the PBX's clock as seven fields in the gaps of one template on row 12; the
// screen talks to the PBX directly.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace system_time_layout {
inline constexpr int lines = 1;
inline constexpr int fields_per_line = 7;
inline constexpr int cell_stride = 3;
}  // namespace system_time_layout

inline constexpr ScreenShape system_time_shape = {
    .number = screen_number::system_time,
    .key_set = key_set_id::form,
    .cell_stride = system_time_layout::cell_stride,
    .lines = system_time_layout::lines,
    .fields_per_line = system_time_layout::fields_per_line,
};

// The fields of System Time, in cursor order.
enum class ClockField { year = 0, month, day, weekday, hour, minute, am_pm };

constexpr int clock_field(ClockField field) {
    return static_cast<int>(field);
}

extern const ScreenDef system_time_screen;

}  // namespace e7700
