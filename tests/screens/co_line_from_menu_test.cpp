// SPDX-License-Identifier: MIT
// The line and station screens opened from the Line and Station Menus of a tool in BATCH mode,
// and back.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

TEST(LineStationFromMenu, MenuItemsOpenTheirScreensAndF8ComesBack) {
    struct Case {
        const char* keys;  // from the main menu
        const char* title;
        int row;  // a row of the screen's first page, and some of its text
        const char* shown;
        const char* menu;
    };
    const Case cases[] = {
        {"1\r1\r1\r", "CO Line Setting", 9, "01 N 1 P  80 10 N Disable Disable", "Line Menu"},
        {"1\r1\r2\r", "CO Line Groups (TRG)", 15, "  8", "Line Menu"},
        {"1\r2\r1\r", "Station Setting 1", 22, "08-2  [    ]", "Station Menu"},
        {"1\r2\r2\r", "Station Setting 2", 7, "01-1  [1]  D D", "Station Menu"},
        {"1\r2\r3\r", "Station Setting 3", 8, "01-2  NNNNNNNNNNNN NNNN", "Station Menu"},
        {"1\r2\r4\r1\r", "Flexible Keys 1", 8, "CO01       S-CO[01]:TONE[1]", "Station Menu"},
        {"1\r2\r5\r1\r", "Flexible Keys 2", 17, "Jack No. 01-2", "Station Menu"},
        {"1\r2\r6\r1\r", "DSS", 5, "DSS  Jack No.=>  Jack[01]", "Station Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        VirtualClock clock;
        FakeTerminal terminal{clock};
        TempDir dir;
        Tool tool{terminal, clock, dir.path()};
        tool.buffers.allocate();
        tool.image.set_system_data_present(1);
        tool.image.record_words(SystemDataImage::block(0x23), 0).set(0, 0x0040);  // CO line 1: P
        terminal.type_text(c.keys).type(KEY_F8);
        EXPECT_THROW(main_menu(tool), ScriptExhausted);
        EXPECT_TRUE(terminal.showed(1, c.title));
        EXPECT_TRUE(terminal.showed(c.row, c.shown));
        EXPECT_EQ(trimmed_row(tool.console.screen, 1).substr(0, std::string_view(c.menu).size()),
                  c.menu);
        EXPECT_EQ(terminal.beeps(), 0);
    }
}

}  // namespace
}  // namespace e7700::testing
