// A programming screen on the console fixture in BATCH mode: the form state, an image and a
// link without ports (BATCH never uses it).
#pragma once

#include "forms/form_state.h"
#include "link/link.h"
#include "platform/serial_com_ports.h"
#include "screens/screen_context.h"
#include "support/console_fixture.h"
#include "sysdata/image.h"

namespace e7700::testing {

class ScreenTest : public ConsoleTest {
  protected:
    ScreenContext context(LinkState mode = LinkState::off_line) {
        return {console, forms, image, batch_link, mode};
    }

    FormState forms;
    SystemDataImage image;
    ComPorts no_ports;
    Link batch_link{console, no_ports};
};

}  // namespace e7700::testing
