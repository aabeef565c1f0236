// SPDX-License-Identifier: MIT
// The number entry shared by every menu: "Select the number: [ ]" edited by direct entry,
// the number checked against the menu's items.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "forms/form_state.h"
#include "forms/screen_def.h"

namespace e7700 {

// Runs the number entry of a menu screen already drawn, typing into `text` (the field's width
// + 1 bytes). KEY_ENTER with the accepted number in `value`, KEY_F8, or KEY_HIDDEN_SEQUENCE;
// a number outside the menu shows "Input error" and the entry goes on.
KeyCode enter_menu_number(Console& console, FormState& state, std::span<char> text,
                          const ScreenDef& screen, int field, int& value);

// The number a menu entry's text stands for: leading blanks skipped, then its leading digits;
// 0 without any.
int menu_number(std::string_view text);

}  // namespace e7700
