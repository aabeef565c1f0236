// SPDX-License-Identifier: MIT
// Flexible Keys 1 (screen 9, Station Menu item 4): the 24 CO keys of the telephone on a jack
// (block 0x4C), one jack a page behind the jack number prompt, the jacks of the units the data
// covers; one-touch numbers in the dial-number pool (0xC3) of the jack's unit. F7 stores, the
// blocks are written on leaving.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule flexible_keys_1_module;

}  // namespace e7700
