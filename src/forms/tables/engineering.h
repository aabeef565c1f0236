// The engineering screens: Memory Read/Write (46), Memory Online Monitor (47), Address Setting
// (49) and the Option screens drawn from tables (50-54). The menus 45 and 48 are menu tables
// (menu_screens.h).
#pragma once

#include "forms/screen_def.h"

namespace e7700 {

namespace screen_number {
inline constexpr int memory_read_write = 46;
inline constexpr int memory_monitor = 47;
}  // namespace screen_number

extern const ScreenDef memory_read_write_screen;
extern const ScreenDef memory_monitor_screen;

}  // namespace e7700
