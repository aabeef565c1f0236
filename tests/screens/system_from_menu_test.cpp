// SPDX-License-Identifier: MIT
// The System Menu's items 1-8 open their screens in BATCH mode, and F8 comes back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "files/database_file.h"
#include "shell/main_menu.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

// Plays a key script through the main menu once per item, then checks the text the terminal showed
// along the way and the title left on the screen. Each item builds its own clock, terminal,
// temporary directory and tool and loads the database again, so text or data of an earlier item
// cannot satisfy a later check.
TEST(SystemFromMenu, ItemsOneToEightOpenTheirScreens) {
    struct Item {
        int number;
        const char* title;
        int row;
        const char* shown;  // a part of the fixture's data on the screen
    };
    const Item items[] = {
        {1, "Day/Night", 11, "SUN   09:00 AM  05:30 PM"},
        {2, "Class of Service", 10, "3 [3]   [5]   Enable"},
        {3, "Speed Dial", 4, "00  [OFFICE    ] [0312345678"},
        {4, "Absent Message", 8, "1-[Back at %%:%%:%%]"},
        {5, "Flexible Numbering", 20, "17(Oper Call)=>[0  ]"},
        {6, "Account Code/Special Carrier", 4, "01  [1234567890]"},
        {7, "Timer", 8, "Transfer Recall Time"},
        {8, "Voice Mail", 19, "Leave Message                  [8H#"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.title);
        VirtualClock clock;
        FakeTerminal terminal{clock};
        TempDir dir;
        Tool tool{terminal, clock, dir.path()};
        tool.buffers.allocate();
        ASSERT_TRUE(succeeded(load_database_file(tool.image, E7700_FIXTURES "/SYSTEM.DBD")));
        terminal.type_text("1\r3\r" + std::to_string(item.number) + "\r").type(KEY_F8);
        // After F8 the menu asks for another key and the script has none left, so the exception is
        // the normal end of the run. For item 5 the keys are 1, 3 and 5, each with Enter, then F8.
        EXPECT_THROW(main_menu(tool), ScriptExhausted);
        EXPECT_TRUE(terminal.showed(1, item.title));
        EXPECT_TRUE(terminal.showed(item.row, item.shown));
        EXPECT_EQ(trimmed_row(tool.console.screen, 1).substr(0, 11), "System Menu");
    }
}

}  // namespace
}  // namespace e7700::testing
