// SPDX-License-Identifier: MIT
// Version (screen 23, System Menu item 11, INTERACTIVE only): the version texts of the master
// and the slave unit, asked with a type 8 packet each on entry. Nothing is edited: the cursor
// is hidden and only F4 and F8 do anything.
#pragma once

#include "screens/direct_screen.h"

namespace e7700 {

extern const DirectScreen version_direct_screen;

}  // namespace e7700
