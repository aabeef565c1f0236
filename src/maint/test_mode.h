// SPDX-License-Identifier: MIT
// The test mode (ORVA Management item 3): the connected PBX leaves its programming mode for its
// diagnostic mode, the user selects the master or the slave unit, sees its cards in the Test
// Menu and runs the eight card tests; the End of Test puts the PBX back to work and drops the
// link.
#pragma once

#include <span>

#include "console/console.h"
#include "forms/form_state.h"
#include "link/link.h"

namespace e7700 {

struct TestModeContext {
    Console& console;
    FormState& forms;
    Link& link;
    std::span<char> text_scratch;  // the menus' number entry
};

// Test Entry (55). Returns only when the user declined, with the link and its reply time-out
// as they were; a test mode that was entered ends at the main menu through LinkLost (the End
// of Test, or a link found dead).
void test_entry(TestModeContext context);

}  // namespace e7700
