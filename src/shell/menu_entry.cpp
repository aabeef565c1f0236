// SPDX-License-Identifier: MIT
#include "shell/menu_entry.h"

namespace e7700 {

// Lends the tool's console, form state and text scratch to the general number entry; the scratch
// must already be allocated.
KeyCode enter_menu_number(Tool& tool, const ScreenDef& screen, int field, int& value) {
    return enter_menu_number(tool.console, tool.forms, *tool.buffers.text_scratch, screen, field,
                             value);
}

}  // namespace e7700
