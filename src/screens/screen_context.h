// SPDX-License-Identifier: MIT
// What a programming screen works with: the console it draws on and reads keys from, the form
// engine's state, the system data image, the PBX link and the programming mode. The shell
// makes one from its Tool; screens never see the Tool.
#pragma once

#include "console/console.h"
#include "forms/form_state.h"
#include "link/link.h"
#include "sysdata/image.h"

namespace e7700 {

struct ScreenContext {
    Console& console;
    FormState& forms;
    SystemDataImage& image;
    Link& link;
    // BATCH (off_line) edits the image only; otherwise the link INTERACTIVE programming uses.
    LinkState interactive_mode = LinkState::off_line;

    bool interactive() const { return interactive_mode != LinkState::off_line; }
};

}  // namespace e7700
