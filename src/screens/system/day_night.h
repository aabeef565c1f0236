// SPDX-License-Identifier: MIT
// Day/Night (screen 13, System Menu item 1): whether the PBX changes between day and night mode
// by itself (mode, bit 6 of image byte 0x2ABA in block 0x15), and the times at which day and
// night mode begin on each day of the week (14 time-of-day words from image 0xBA48 in block
// 0x09: SUN day, SUN night, MON day, ... SAT night). Saves at once; in INTERACTIVE mode a save
// also tells the PBX that its data was written.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule day_night_module;

}  // namespace e7700
