// SPDX-License-Identifier: MIT
// What the tests that run this build's programs in tmux share: the programs' paths, a fixture
// that skips without tmux (or without pseudo-terminals for it), and choosing a menu item once its
// menu is on the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/tmux_session.h"

namespace e7700::testing {

inline const std::string kBuildDir = E7700_BINARY_DIR;
inline const std::string kToolProgram = kBuildDir + "/src/shell/e7700";
inline const std::string kSimulatorProgram = kBuildDir + "/sim/e7700-pbxsim";
// What only the main menu shows: its title "Main Menu" ends the titles of the other main menus
// ("ORVA Connect/Disconnect Main Menu", ...), which are still on the screen when it is left.
inline const std::string kMainMenu = "6.Quit";

class TmuxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << kNoTmux;
    }
    // A menu number typed once the menu is on the screen.
    static void choose(TmuxSession& s, const std::string& title, const std::string& number) {
        ASSERT_TRUE(s.wait_for(title)) << s.capture();
        s.send_keys({number, "Enter"});
    }
};

}  // namespace e7700::testing
