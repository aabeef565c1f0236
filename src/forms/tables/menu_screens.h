// The menu screens: a title, the numbered items and the number entry "Select the number: [ ]"
// as one static-list field, with the key strip of a menu.
#pragma once

#include "forms/screen_def.h"

namespace e7700 {

namespace screen_number {
inline constexpr int main_menu = 0;
inline constexpr int programming_menu = 1;
inline constexpr int line_menu = 2;
inline constexpr int station_menu = 5;
inline constexpr int system_menu = 12;
inline constexpr int toll_restriction_menu = 24;
inline constexpr int ars_menu = 27;
inline constexpr int aux_ports_menu = 31;
inline constexpr int management_menu = 38;
inline constexpr int connect_menu = 41;
inline constexpr int other_function_menu = 45;
inline constexpr int option_menu = 48;
inline constexpr int test_menu = 57;
}  // namespace screen_number

// The number entry of every menu is field 0 of its screen.
inline constexpr int kMenuEntryField = 0;

extern const ScreenDef main_menu_screen;
extern const ScreenDef programming_menu_screen;
extern const ScreenDef line_menu_screen;
extern const ScreenDef station_menu_screen;
extern const ScreenDef system_menu_screen;
extern const ScreenDef toll_restriction_menu_screen;
extern const ScreenDef ars_menu_screen;
extern const ScreenDef aux_ports_menu_screen;
extern const ScreenDef management_menu_screen;
extern const ScreenDef connect_menu_screen;
extern const ScreenDef other_function_menu_screen;
extern const ScreenDef option_menu_screen;
extern const ScreenDef test_menu_screen;

}  // namespace e7700
