// SPDX-License-Identifier: MIT
// System Time (22) and Version (23): the two System menu screens that talk to the PBX
// directly. System Time shows the PBX's clock as seven fields in the gaps of one template on
// row 12; Version shows the two units' version texts between brackets on rows 12 and 14.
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

namespace version_layout {
inline constexpr int text_width = 16;
inline constexpr int cell_stride = 17;
inline constexpr int master_field = 0;
inline constexpr int slave_field = 1;
}  // namespace version_layout

// The texts of Version are fields to be drawn, never entered: the screen has no grid for the
// page loop, it waits for its keys alone.
inline constexpr ScreenShape version_shape = {
    .number = screen_number::version,
    .key_set = key_set_id::menu,
    .cell_stride = version_layout::cell_stride,
    .lines = 0,
    .fields_per_line = 0,
};

extern const ScreenDef system_time_screen;
extern const ScreenDef version_screen;

}  // namespace e7700
