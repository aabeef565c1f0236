// SPDX-License-Identifier: MIT
// Station Setting 1 (screen 6, Station Menu item 1): per port the extension number (block
// 0x03), the name (0x05), whether the jack has an XDP (0x16, DPT rows only), the extension
// group (0x1C) and doorphone answering by day (0x21) and night (0x22). Eight jacks a page, all
// 64 jacks whatever the configuration; saves at once.
#pragma once

#include "screens/screen_context.h"
#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule station_setting_1_module;

}  // namespace e7700
