// SPDX-License-Identifier: MIT
// The number entry shared by every menu: "Select the number: [ ]", on the tool's text scratch.
#pragma once

#include "forms/menu_number_entry.h"
#include "forms/screen_def.h"
#include "shell/tool.h"

namespace e7700 {

// Runs the number entry of a menu screen already drawn. KEY_ENTER with the accepted number in
// `value`, KEY_F8, or KEY_HIDDEN_SEQUENCE; a number outside the menu shows "Input error" and
// the entry goes on.
KeyCode enter_menu_number(Tool& tool, const ScreenDef& screen, int field, int& value);

}  // namespace e7700
