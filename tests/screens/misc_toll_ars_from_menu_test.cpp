// SPDX-License-Identifier: MIT
// Miscellaneous (System Menu 9), the Toll Restriction Menu's and the ARS Menu's items open
// their screens in BATCH mode and F8 comes back to the menu; System Time and Version (System
// Menu 10, 11) refuse BATCH.
#include <gtest/gtest.h>

#include <string>

#include "files/database_file.h"
#include "shell/main_menu.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

struct Batch {
    VirtualClock clock;
    FakeTerminal terminal{clock};
    TempDir dir;
    Tool tool{terminal, clock, dir.path()};

    Batch() {
        tool.buffers.allocate();
        EXPECT_TRUE(succeeded(load_database_file(tool.image, E7700_FIXTURES "/MISC_TOLL_ARS.DBD")));
    }
    // Types the keys into the main menu until they run out.
    void run(const std::string& keys) {
        terminal.type_text(keys);
        EXPECT_THROW(main_menu(tool), ScriptExhausted);
    }
};

TEST(MiscTollArsFromMenu, ItemsOpenTheirScreens) {
    const struct {
        const char* keys;  // BATCH, the branch, the item
        const char* title;
        int row;
        const char* shown;  // a part of the fixture's data on the screen
        const char* menu;
    } items[] = {
        {"1\r3\r9\r", "Miscellaneous", 9, "Manager    => Jack[34]", "System Menu"},
        {"1\r4\r1\r", "TRS Deny", 4, "01  [0******]", "Toll Restriction Menu"},
        {"1\r4\r2\r", "TRS Exception", 8, "05  [       ] [       ] [*******]",
         "Toll Restriction Menu"},
        {"1\r5\r1\r", "ARS Mode/Time/Modify Data", 6, "Time-A=> [08]:00 AM", "ARS Menu"},
        {"1\r5\r2\r", "ARS Routing Plan", 18, "Time-D : TRG=>   - - -", "ARS Menu"},
        {"1\r5\r3\r", "ARS Leading Digit", 4, "Routing Plan No.1", "ARS Menu"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.title);
        Batch batch;
        batch.terminal.type_text(item.keys).type(KEY_F8);
        EXPECT_THROW(main_menu(batch.tool), ScriptExhausted);
        EXPECT_TRUE(batch.terminal.showed(1, item.title));
        EXPECT_TRUE(batch.terminal.showed(item.row, item.shown));
        EXPECT_EQ(
            trimmed_row(batch.tool.console.screen, 1).substr(0, std::string(item.menu).size()),
            item.menu);
    }
}

TEST(MiscTollArsFromMenu, SystemTimeAndVersionRefuseBatch) {
    for (const char* item : {"10", "11"}) {
        SCOPED_TRACE(item);
        Batch batch;
        batch.run(std::string("1\r3\r") + item + "\r");
        EXPECT_TRUE(batch.terminal.showed(24, "Cannot use in BATCH"));
        EXPECT_FALSE(batch.terminal.showed(1, "System Time"));
        EXPECT_FALSE(batch.terminal.showed(1, "Version"));
        EXPECT_EQ(trimmed_row(batch.tool.console.screen, 1).substr(0, 11), "System Menu");
    }
}

}  // namespace
}  // namespace e7700::testing
