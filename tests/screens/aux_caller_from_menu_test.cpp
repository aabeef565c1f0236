// SPDX-License-Identifier: MIT
// The Aux. Ports Menu's items 1-3 and the System Data Programming Main Menu's items 7 and 8
// open their screens in BATCH mode, and F8 comes back to the menu they were opened from.
#include <gtest/gtest.h>

#include <string>

#include "files/database_file.h"
#include "shell/main_menu.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

TEST(AuxCallerFromMenu, TheItemsOpenTheirScreens) {
    struct Item {
        const char* typed;  // from the Main Menu
        const char* title;
        int row;
        const char* shown;  // a part of the fixture's data on the screen
        const char* menu;   // the title of the menu F8 returns to
    };
    const Item items[] = {
        {"1\r6\r1\r", "Music & Paging", 12, "Ex-Pager1  EXT[91  ]     On", "Aux. Ports"},
        {"1\r6\r2\r", "Administration & SMDR & MODEM", 9, "Parity          Even        None",
         "Aux. Ports"},
        {"1\r6\r3\r", "DISA", 11, "User-2     =>   Code[0123]  COS[8]", "Aux. Ports"},
        {"1\r7\r", "Additional Function", 10, "COS3    1  0  0", "System Data Programming"},
        {"1\r8\r", "Caller ID", 8, "[0612345678 ]", "System Data Programming"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.title);
        VirtualClock clock;
        FakeTerminal terminal{clock};
        TempDir dir;
        Tool tool{terminal, clock, dir.path()};
        tool.buffers.allocate();
        ASSERT_TRUE(succeeded(load_database_file(tool.image, E7700_FIXTURES "/AUX_CALLER.DBD")));
        terminal.type_text(item.typed).type(KEY_F8);
        EXPECT_THROW(main_menu(tool), ScriptExhausted);
        EXPECT_TRUE(terminal.showed(1, item.title));
        EXPECT_TRUE(terminal.showed(item.row, item.shown));
        EXPECT_EQ(trimmed_row(tool.console.screen, 1).substr(0, std::string(item.menu).size()),
                  item.menu);
        EXPECT_EQ(terminal.beeps(), 0);
    }
}

}  // namespace
}  // namespace e7700::testing
