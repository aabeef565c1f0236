// SPDX-License-Identifier: MIT
// The ORVA Management screens: System Data Save (the PBX's data read into the image) and
// System Data Load (the image written into the PBX), each with the progress bar, and the
// menu items that lead to them.
#pragma once

#include "console/console.h"
#include "forms/form_state.h"
#include "link/link.h"
#include "sysdata/image.h"

namespace e7700 {

// What the menu does after an item.
enum class AfterItem { stay_in_menu, leave_menu };

// Item 1 of the menu: with complete data in the image it asks "Old System Data will be
// cleared. OK?(Y/N) =>" first (Y saves, N or Esc stays in the menu, F8 leaves it).
AfterItem management_save_item(Console& console, FormState& state, SystemDataImage& image,
                               Link& link);
// Item 2: the load screen, or "No Data Base error" without complete data.
void management_load_item(Console& console, FormState& state, SystemDataImage& image, Link& link);

// Screen 39: Enter reads the whole system data (F8 between blocks stops it), F8 returns.
// A complete read sets system_data_present, anything else clears it.
void system_data_save_screen(Console& console, FormState& state, SystemDataImage& image,
                             Link& link);
// Screen 40: Enter writes the whole system data and then sends the written-data notice; no
// key stops it. F8 returns.
void system_data_load_screen(Console& console, FormState& state, SystemDataImage& image,
                             Link& link);

}  // namespace e7700
