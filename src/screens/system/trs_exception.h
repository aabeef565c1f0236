// SPDX-License-Identifier: MIT
// TRS Exception (screen 26, Toll Restriction Menu item 2): the 5 codes that each toll
// restriction level 2-6 may dial in spite of a deny code (block 0x0E). No check; saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule trs_exception_module;

}  // namespace e7700
