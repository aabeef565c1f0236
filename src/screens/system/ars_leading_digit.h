// SPDX-License-Identifier: MIT
// ARS Leading Digit (screen 30, ARS Menu item 3): the leading digits that select each of the
// eight routing plans, 50 entries a plan, two plans a page over four pages (block 0x10). No
// check; saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule ars_leading_digit_module;

}  // namespace e7700
