// SPDX-License-Identifier: MIT
// CO Line Setting (screen 3, Line Menu item 1): the features of the 24 CO lines, twelve a page
// (page 0 the master unit's lines 1-12, page 1 the slave unit's lines 13-24). Saves at once.
//
// Per line: CON (block 0x20, one bit a line), TRG (the trunk group whose member mask in block
// 0x18 holds the line), DIAL/DTMF/PPS/CID/CPC mode/CPC out (the line's word of block 0x23) and
// the DIL 1:1 day and night destinations (blocks 0x43, 0x44).
#pragma once

#include "screens/screen_context.h"
#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule co_line_setting_module;

// The screen as the Line Menu runs it.
ScreenResult co_line_setting(ScreenContext& context);

}  // namespace e7700
