// SPDX-License-Identifier: MIT
// CO Line Groups (TRG) (screen 4, Line Menu item 2): per trunk group 1-8 the intercept
// destinations by day and night (block 0x19), the flash, pause and disconnect times (block
// 0x1A) and four host-PBX access codes (block 0x1B). One page; saves at once.
#pragma once

#include "screens/screen_context.h"
#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule co_line_groups_module;

}  // namespace e7700
