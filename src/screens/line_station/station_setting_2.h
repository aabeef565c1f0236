// SPDX-License-Identifier: MIT
// Station Setting 2 (screen 7, Station Menu item 2): per port the class of service (block
// 0x45), DIL 1:N ringing by trunk group by day (0x46) and night (0x47), and the mailbox ID, a
// dial-number pool record (0xC3) of the port's unit named by block 0x50. Eight jacks a page,
// the jacks of the units the data covers; F7 stores, the blocks are written on leaving.
#pragma once

#include "screens/screen_context.h"
#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule station_setting_2_module;

}  // namespace e7700
