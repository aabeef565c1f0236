// SPDX-License-Identifier: MIT
// ARS Routing Plan (screen 29, ARS Menu item 2): for each of the 8 routing plans and the 4
// time periods up to three trunk groups in priority order, each with its modification rule
// (block 0x11). Saves at once, after its check that the priorities in use are complete and
// follow one another.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule ars_routing_plan_module;

}  // namespace e7700
