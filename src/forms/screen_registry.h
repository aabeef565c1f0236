// SPDX-License-Identifier: MIT
// The definitions of the screens that are not programming screens (menus, Disk File Management,
// the PBX link, the engineering tools, the test mode) by their numbers. A programming screen's
// table comes with its module, from the registry of the screens (screens/registry.h).
#pragma once

#include "forms/screen_def.h"

namespace e7700 {

// The definition of screen `number`, or nullptr when it is a programming screen or no screen.
const ScreenDef* find_screen(int number);

}  // namespace e7700
