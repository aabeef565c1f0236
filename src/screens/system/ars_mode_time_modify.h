// SPDX-License-Identifier: MIT
// ARS Mode/Time/Modify Data (screen 28, ARS Menu item 1): the ARS switch (block 0x15), the
// start hours of the four time periods (block 0x09) and the eight digit modification rules
// (block 0x12). Saves at once, after its check of the hours and the Remove digits.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule ars_mode_time_modify_module;

}  // namespace e7700
