// SPDX-License-Identifier: MIT
// The menu screens: a title, the numbered items and the number entry "Select the number: [ ]"
// as one static-list field, with the key strip of a menu.
#pragma once

#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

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
