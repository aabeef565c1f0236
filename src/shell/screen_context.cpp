// SPDX-License-Identifier: MIT
#include "shell/screen_context.h"

namespace e7700 {

// Picks out the parts of the tool that a programming screen works with, including the present
// interactive mode.
ScreenContext screen_context(Tool& tool) {
    return {tool.console, tool.forms, tool.image, tool.link, tool.interactive_mode};
}

}  // namespace e7700
