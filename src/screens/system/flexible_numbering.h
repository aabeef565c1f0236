// SPDX-License-Identifier: MIT
// Flexible Numbering (screen 17, System Menu item 5): the numbering plan in block 0x08, one
// word a feature from image 0x0082: the leading digits of the 16 extension blocks (features
// 1-16) and the access codes of features 17-53, each a packed digit field of one word (an empty
// entry is 0x0FFF). The check reads the extension numbers (blocks 0x03, 0x04); the save writes
// block 0x08 only. Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule flexible_numbering_module;

}  // namespace e7700
