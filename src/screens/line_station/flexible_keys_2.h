// SPDX-License-Identifier: MIT
// Flexible Keys 2 (screen 10, Station Menu item 5): the 12 PF keys of the telephone on a jack
// and the one-touch numbers SPD0-SPD9 and P-DL of its second port (block 0x4D), the names of
// keys F1-F10 (0xA7), one jack a page behind the jack number prompt; one-touch numbers in the
// dial-number pool (0xC3) of the jack's unit. F7 stores, the blocks are written on leaving.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule flexible_keys_2_module;

}  // namespace e7700
