// SPDX-License-Identifier: MIT
// DSS (screen 11, Station Menu item 6): a DSS console's jack and pair jack (block 0x49), its 32
// DSS keys (0x4E) and 16 PF keys (0x4F), one console a page behind the DSS number prompt
// (consoles 1-4 the master unit's, 5-8 the slave unit's); one-touch numbers in the dial-number
// pool (0xC3) of the console's unit. F7 stores, the blocks are written on leaving.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule dss_consoles_module;

}  // namespace e7700
