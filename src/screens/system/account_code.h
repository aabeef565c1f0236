// SPDX-License-Identifier: MIT
// Account Code/Special Carrier (screen 18, System Menu item 6): the 20 account codes (block
// 0x0C, image 0x3AF0) and the 20 special-carrier codes (block 0x0F, image 0x3B70), each a
// packed digit field of three words; the digits of a code end at its first blank. Saves at
// once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule account_code_module;

}  // namespace e7700
