// SPDX-License-Identifier: MIT
// The three screens of automatic route selection: ARS Mode/Time/Modify Data (28), ARS Routing
// Plan (29) and ARS Leading Digit (30).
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

// ARS Routing Plan: per time period a TRG line and a Mod line, each holding plan 1 priorities
// 1-3, plan 2 priorities 1-3, ... plan 8.
namespace ars_routing_layout {
inline constexpr int periods = 4;
inline constexpr int plans = 8;
inline constexpr int priorities = 3;
inline constexpr int lines = 2 * periods;
inline constexpr int fields_per_line = plans * priorities;
inline constexpr int cell_stride = 2;
}  // namespace ars_routing_layout

inline constexpr ScreenShape ars_routing_shape = {
    .number = screen_number::ars_routing_plan,
    .key_set = key_set_id::form,
    .cell_stride = ars_routing_layout::cell_stride,
    .lines = ars_routing_layout::lines,
    .fields_per_line = ars_routing_layout::fields_per_line,
};

enum class RouteColumn { trunk_group = 0, modification = 1 };
// Period 0-3, plan 0-7, priority 0-2.
constexpr int ars_route_field(int period, int plan, int priority, RouteColumn column) {
    return (2 * period + static_cast<int>(column)) * ars_routing_layout::fields_per_line +
           plan * ars_routing_layout::priorities + priority;
}

// ARS Leading Digit: two routing plans a page, 50 entries each on seven lines of eight (the
// last six places of each plan's seventh line are hidden).
namespace ars_leading_layout {
inline constexpr int pages = 4;
inline constexpr int plans_per_page = 2;
inline constexpr int entries = 50;
inline constexpr int lines_per_plan = 7;
inline constexpr int lines = plans_per_page * lines_per_plan;
inline constexpr int fields_per_line = 8;
inline constexpr int fields_per_plan = lines_per_plan * fields_per_line;
inline constexpr int code_width = 7;
inline constexpr int cell_stride = 8;
inline constexpr int plan_number_column = 17;  // the plan's digit after "Routing Plan No. "
inline constexpr int first_plan_row = 4;
inline constexpr int second_plan_row = 14;
}  // namespace ars_leading_layout

inline constexpr ScreenShape ars_leading_shape = {
    .number = screen_number::ars_leading_digit,
    .key_set = key_set_id::paged_form_no_copy,
    .cell_stride = ars_leading_layout::cell_stride,
    .lines = ars_leading_layout::lines,
    .fields_per_line = ars_leading_layout::fields_per_line,
};

// The page's first or second plan (0, 1), entry 0-49.
constexpr int ars_leading_field(int plan_of_page, int entry) {
    return plan_of_page * ars_leading_layout::fields_per_plan + entry;
}

extern const ScreenDef ars_mode_time_modify_screen;
extern const ScreenDef ars_routing_plan_screen;
extern const ScreenDef ars_leading_digit_screen;

}  // namespace e7700
