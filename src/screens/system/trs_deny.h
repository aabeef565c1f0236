// SPDX-License-Identifier: MIT
// TRS Deny (screen 25, Toll Restriction Menu item 1): the 20 leading-digit codes that each toll
// restriction level 2-6 may not dial (block 0x0D). No check; saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule trs_deny_module;

}  // namespace e7700
