// SPDX-License-Identifier: MIT
// DISA (screen 34, Aux. Ports menu item 3): the floating numbers of the two outgoing messages
// (block 0x04), the security, tone-detect, dialing and talking modes (block 0x15), four user
// codes with their classes of service (block 0x1F) and the recording times of the four
// messages (block 0x13, the word at 0x4444). Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule disa_module;

}  // namespace e7700
