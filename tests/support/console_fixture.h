// SPDX-License-Identifier: MIT
// A console on a fake terminal and a virtual clock, in a temporary working directory.
#pragma once

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700::testing {

class ConsoleTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    FakeTerminal terminal{clock};
    TempDir dir;
    Console console{terminal, clock, dir.path()};
    Screen& screen = console.screen;
};

}  // namespace e7700::testing
