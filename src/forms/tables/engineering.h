// SPDX-License-Identifier: MIT
// The engineering screens: Memory Read/Write (46), Memory Online Monitor (47), Address Setting
// (49) and the Option screens drawn from tables (50-54). The menus 45 and 48 are menu tables
// (menu_screens.h).
#pragma once

#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

inline constexpr int kAddressTextWidth = 6;

extern const ScreenDef memory_read_write_screen;
extern const ScreenDef memory_monitor_screen;
extern const ScreenDef address_setting_screen;
// The Option screens drawn from tables, without the header; their readings paint the words.
extern const ScreenDef tsw_resource_screen;
extern const ScreenDef c_level_tsw_screen;
extern const ScreenDef major_alarm_screen;
extern const ScreenDef minor_alarm_screen;
extern const ScreenDef db_error_npr_screen;

}  // namespace e7700
