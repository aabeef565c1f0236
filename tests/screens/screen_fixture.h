// SPDX-License-Identifier: MIT
// A programming screen on the console fixture in BATCH mode: the form state, an image and a
// link without ports (BATCH never uses it).
#pragma once

#include "forms/form_state.h"
#include "link/link.h"
#include "platform/serial_com_ports.h"
#include "screens/screen_context.h"
#include "screens/screen_module.h"
#include "support/console_fixture.h"
#include "sysdata/image.h"

namespace e7700::testing {

class ScreenTest : public ConsoleTest {
  protected:
    ScreenContext context(LinkState mode = LinkState::off_line) {
        return {console, forms, image, batch_link, mode};
    }
    ScreenResult run(const ScreenModule& module) {
        ScreenContext batch = context();
        return run_screen(batch, module);
    }
    // Runs until the script is used up; false when the screen was left instead.
    bool run_until_script_ends(const ScreenModule& module) {
        try {
            run(module);
            return false;
        } catch (const ScriptExhausted&) {
            return true;
        }
    }

    FormState forms;
    SystemDataImage image;
    ComPorts no_ports;
    Link batch_link{console, no_ports};
};

}  // namespace e7700::testing
