// SPDX-License-Identifier: MIT
// Miscellaneous (screen 21, System Menu item 9): the single settings of the whole system,
// one (or a row of eight) a grid line: the expansion card types of both units, the system
// password, the operator and manager jacks, the local access priorities, the call hunting of
// the extension groups, two switches and the clock adjustment. Saves at once, after its check
// of the password, the jacks and the adjustment.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule miscellaneous_module;

// Writes four stars ("****", dial digits as the screen shows them) over the system password,
// for an output that must not hold it; nothing else of the data changes.
void hide_system_password(SystemDataImage& image);

}  // namespace e7700
