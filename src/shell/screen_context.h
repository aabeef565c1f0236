// SPDX-License-Identifier: MIT
// The programming screens' view of the tool.
#pragma once

#include "screens/screen_context.h"
#include "shell/tool.h"

namespace e7700 {

ScreenContext screen_context(Tool& tool);

}  // namespace e7700
