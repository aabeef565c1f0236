// SPDX-License-Identifier: MIT
// Caller ID (screen 36, System Data Programming Main Menu item 8): the 500 caller numbers
// (block 0x24) and their names (block 0x25), ten entries a page. Block 0x26 travels with them.
// F7 and COPY store into the image only; leaving after either writes the three blocks once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule caller_id_module;

}  // namespace e7700
