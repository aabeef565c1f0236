// SPDX-License-Identifier: MIT
// The steps of the test mode below the Test Entry, each working on the session.
#pragma once

#include "maint/detail/test_session.h"

namespace e7700 {

// System Selection (56), repeated until the End of Test; it never returns (LinkLost).
[[noreturn]] void system_selection(TestSession& session);
// Puts the unit (0 master, 1 slave) under test and runs the Test Menu; false (after
// "Communication error") when the PBX did not take the selection.
bool select_system(TestSession& session, std::uint16_t unit);
// Test Menu (57): the configuration scan, then the tests until F8.
void test_menu(TestSession& session);
// Fills card_config and caller_id_units from the PBX's answers.
void scan_configuration(TestSession& session);
// The slot labels and card names in the Configuration box of the Test Menu.
void draw_configuration(TestSession& session);
// "(Master)" or "(Slave )" at column 40 of row 1.
void show_selected_system(TestSession& session);

}  // namespace e7700
