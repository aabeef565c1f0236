// SPDX-License-Identifier: MIT
// ARS Routing Plan (29) of automatic route selection.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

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

extern const ScreenDef ars_routing_plan_screen;

}  // namespace e7700
