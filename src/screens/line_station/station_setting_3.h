// SPDX-License-Identifier: MIT
// Station Setting 3 (screen 8, Station Menu item 3): per port and CO line 1-24 whether the
// port may seize the line for outgoing calls, by day (block 0x51) and by night (0x52). Eight
// jacks a page, the jacks of the units the data covers; saves at once.
#pragma once

#include "screens/screen_context.h"
#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule station_setting_3_module;

}  // namespace e7700
