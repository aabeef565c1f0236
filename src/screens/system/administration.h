// SPDX-License-Identifier: MIT
// Administration & SMDR & MODEM (screen 33, Aux. Ports menu item 2): the modem's floating
// number (block 0x04) and type (block 0x15), the RS-232C port words of the master unit
// (Port-1) and the slave unit (Port-2) (block 0x41), and the SMDR log and page format (block
// 0x14). Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule administration_module;

}  // namespace e7700
