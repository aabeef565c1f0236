// SPDX-License-Identifier: MIT
// System Time (screen 22, System Menu item 10, INTERACTIVE only): the PBX's clock, read with
// a type 3 packet on entry and set with a type 2 packet on F7. The PBX judges the values; the
// tool tests none of them.
#pragma once

#include "screens/direct_screen.h"

namespace e7700 {

extern const DirectScreen system_time_direct_screen;

}  // namespace e7700
