// SPDX-License-Identifier: MIT
// Absent Message (screen 16, System Menu item 4): the nine messages a station can leave for its
// callers (block 0x07, 18 bytes each from image 0xCF0A): the number of "%" places in bits 12-15
// of the first word, then the 16 characters pair-swapped. Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule absent_message_module;

}  // namespace e7700
