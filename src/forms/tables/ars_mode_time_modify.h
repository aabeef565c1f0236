// SPDX-License-Identifier: MIT
// ARS Mode/Time/Modify Data (28) of automatic route selection.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

// ARS Mode/Time/Modify Data: the mode line, the four time lines (each with a hidden field
// beside it) and the eight modification rules (Remove, Add).
namespace ars_mode_layout {
inline constexpr int lines = 13;
inline constexpr int fields_per_line = 2;
inline constexpr int cell_stride = 21;
inline constexpr int times = 4;  // Time-A to Time-D
inline constexpr int rules = 8;  // Mod1-Mod8
inline constexpr int add_width = 20;
inline constexpr int mode_field = 0;
}  // namespace ars_mode_layout

inline constexpr ScreenShape ars_mode_shape = {
    .number = screen_number::ars_mode_time_modify,
    .key_set = key_set_id::form,
    .cell_stride = ars_mode_layout::cell_stride,
    .lines = ars_mode_layout::lines,
    .fields_per_line = ars_mode_layout::fields_per_line,
};

// Time-A .. Time-D is period 0 .. 3.
constexpr int ars_time_field(int period) {
    return (1 + period) * ars_mode_layout::fields_per_line;
}
enum class RuleColumn { remove = 0, add = 1 };
// Mod1 .. Mod8 is rule 0 .. 7.
constexpr int ars_rule_field(int rule, RuleColumn column) {
    return (1 + ars_mode_layout::times + rule) * ars_mode_layout::fields_per_line +
           static_cast<int>(column);
}

extern const ScreenDef ars_mode_time_modify_screen;

}  // namespace e7700
