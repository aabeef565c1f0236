// SPDX-License-Identifier: MIT
// The entry to the Option screens: the unit query and the address table before the menu is
// shown, and Address Setting (screen 49), which edits the table the screens read from.
#pragma once

#include "maint/memory_space.h"

namespace e7700 {

// The master unit, the units and the address table, read before the Option menu opens. False
// when the PBX did not answer which unit is the master: the menu is then not shown.
bool prepare_option_menu(EngineeringContext& cx);

// Edits the 13 start addresses; F8 takes each even, non-empty one into the table (an odd or
// empty one is "Illegal ADDRESS" and keeps its old address). Nothing is written to the PBX.
void address_setting(EngineeringContext& cx);

}  // namespace e7700
