// SPDX-License-Identifier: MIT
// Class of Service (screen 14, System Menu item 2): the word of each class of service 1-8
// (block 0x1E, image 0xCEF6): TRS levels by day (bits 0-2) and night (bits 3-5), the account
// code rule (bits 6-7) and six switches (bits 8-13); bits 14-15 are not this screen's. F2
// copies one class onto a range of classes. Saves at once.
#pragma once

#include "screens/screen_module.h"

namespace e7700 {

extern const ScreenModule class_of_service_module;

}  // namespace e7700
