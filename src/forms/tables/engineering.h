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
inline constexpr int tsw_resource = 50;
inline constexpr int c_level_tsw = 51;
inline constexpr int major_alarm = 52;
inline constexpr int minor_alarm = 53;
inline constexpr int db_error_npr = 54;
}  // namespace screen_number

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
