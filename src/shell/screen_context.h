// The programming screens' view of the tool, and the menu entry that runs a screen module.
#pragma once

#include "screens/screen_context.h"
#include "screens/screen_module.h"
#include "shell/tool.h"

namespace e7700 {

ScreenContext screen_context(Tool& tool);

// A menu item's action: runs the module on the tool's state.
template <const ScreenModule& Module>
void open_screen(Tool& tool) {
    ScreenContext context = screen_context(tool);
    run_screen(context, Module);
}

}  // namespace e7700
