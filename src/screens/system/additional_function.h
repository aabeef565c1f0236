// SPDX-License-Identifier: MIT
// Additional Function (screen 35, System Data Programming Main Menu item 7): the switches of
// functions added to later PBX software, 16 a word: the four system words (block 0x3D), the
// eight classes of service's (block 0x3E) and the eight trunk groups' (block 0x3F). Saves at
// once; no check.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule additional_function_module;

}  // namespace e7700
