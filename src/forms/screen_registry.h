// SPDX-License-Identifier: MIT
// Every screen definition by its number 0-65. Screens whose module is not built yet are
// absent.
#pragma once

#include "forms/screen_def.h"

namespace e7700 {

// The definition of screen `number`, or nullptr when there is none (yet).
const ScreenDef* find_screen(int number);

}  // namespace e7700
