// SPDX-License-Identifier: MIT
// Timer (screen 19, System Menu item 7): the 15 system timers of block 0x13 (image 0x4434 to
// 0x4445), one byte each, the times counted in rings stored as value x 5. Byte 0x4440 is not
// this screen's, and bytes 0x4444-0x4445 are the DISA screen's recording times. Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule timer_module;

}  // namespace e7700
