// SPDX-License-Identifier: MIT
// Speed Dial (screen 15, System Menu item 3): the 100 system speed-dial entries, 20 a page.
// Entry e has a 10-character name (block 0x02, image 0xBF56 + 10e, pair-swapped, zero bytes
// after the name) and a number of up to 24 dial digits (block 0x01, image 0x8A98 + 14e, a
// counted digit record). Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule speed_dial_module;

}  // namespace e7700
