// SPDX-License-Identifier: MIT
// A programming screen against the simulated PBX (support/sim_pbx_fixture.h), run in
// INTERACTIVE mode over RS-232C.
#pragma once

#include "screens/direct_screen.h"
#include "screens/screen_module.h"
#include "support/sim_pbx_fixture.h"

namespace e7700::testing {

class SimScreenTest : public SimPbxTest {
  protected:
    using SimPbxTest::SimPbxTest;

    ScreenResult run(const ScreenModule& module) {
        ScreenContext context{console, forms, image, link, LinkState::rs232c};
        return run_screen(context, module);
    }
    ScreenResult run(const DirectScreen& screen) {
        ScreenContext context{console, forms, image, link, LinkState::rs232c};
        return run_direct_screen(context, screen);
    }
};

}  // namespace e7700::testing
