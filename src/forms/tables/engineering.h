// The engineering screens: Memory Read/Write (46), Memory Online Monitor (47), Address Setting
// (49) and the Option screens drawn from tables (50-54). The menus 45 and 48 are menu tables
// (menu_screens.h).
#pragma once

#include "forms/screen_def.h"

namespace e7700 {

namespace screen_number {
inline constexpr int memory_read_write = 46;
inline constexpr int memory_monitor = 47;
inline constexpr int address_setting = 49;
}  // namespace screen_number

inline constexpr int kAddressTextWidth = 6;

extern const ScreenDef memory_read_write_screen;
extern const ScreenDef memory_monitor_screen;
extern const ScreenDef address_setting_screen;

}  // namespace e7700
