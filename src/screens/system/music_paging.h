// SPDX-License-Identifier: MIT
// Music & Paging (screen 32, Aux. Ports menu item 1): the hold music and background music
// sources and the pager tone (block 0x15), and the four external pagers' floating numbers
// (block 0x04) with their background music switches. Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule music_paging_module;

}  // namespace e7700
