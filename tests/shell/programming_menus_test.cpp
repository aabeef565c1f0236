// SPDX-License-Identifier: MIT
// The programming menus against the registry: each menu lists the registered screens, each BATCH
// item opens its screen on the data of SITE.DBD and F8 comes back to its menu, and the items of
// the screens that need a connected PBX refuse BATCH mode.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "files/database_file.h"
#include "forms/tables/menu_screens.h"
#include "screens/registry.h"
#include "shell/main_menu.h"
#include "shell/menu_entry.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

// Where a programming screen stands in the menu tree: the programming menu's item of its menu
// (or its own item there), its menu's screen and its item in that menu.
struct MenuPlace {
    int branch;  // item of the System Data Programming Main Menu
    const ScreenDef* menu;
    int item;  // 0: the branch item opens the screen itself

    // The keys from the main menu to the screen: BATCH, the branch, the item.
    std::string keys() const {
        std::string k = "1\r" + std::to_string(branch) + "\r";
        if (item != 0) k += std::to_string(item) + "\r";
        return k;
    }
    std::string menu_title() const { return std::string(menu->items[0].text); }
};
MenuPlace place_of(const RegisteredScreen& screen) {
    constexpr std::array<const ScreenDef*, 6> branches = {
        &line_menu_screen,   &station_menu_screen,
        &system_menu_screen, &toll_restriction_menu_screen,
        &ars_menu_screen,    &aux_ports_menu_screen};
    const auto in_menu = screens_of(screen.menu);
    const int item = static_cast<int>(&screen - in_menu.data()) + 1;
    if (screen.menu == ProgrammingMenu::main) return {6 + item, &programming_menu_screen, 0};
    return {static_cast<int>(screen.menu) + 1, branches[static_cast<std::size_t>(screen.menu)],
            item};
}

std::string title_of(const RegisteredScreen& s) {
    return std::string(screen_table(s).items[0].text);
}

// A tool in BATCH mode at its main menu, with `file` loaded.
struct Batch {
    explicit Batch(const char* file) {
        tool.buffers.allocate();
        EXPECT_TRUE(succeeded(load_database_file(tool.image, file)));
    }
    // Runs the main menu until the keys typed run out.
    void run() { EXPECT_THROW(main_menu(tool), ScriptExhausted); }
    std::string row(int r) const { return trimmed_row(tool.console.screen, r); }

    VirtualClock clock;
    FakeTerminal terminal{clock};
    TempDir dir;
    Tool tool{terminal, clock, dir.path()};
};

// Each programming menu lists as many items as the registry holds screens for it (after the
// six branches of the main programming menu), and a screen's item names its title.
TEST(ProgrammingMenus, ListTheRegisteredScreens) {
    for (const RegisteredScreen& s : registered_screens()) {
        SCOPED_TRACE(s.number());
        const MenuPlace place = place_of(s);
        const FieldDef& entry = place.menu->fields[kMenuEntryField];
        const std::size_t branches = place.item == 0 ? 6 : 0;
        EXPECT_EQ(entry.count, branches + screens_of(s.menu).size());
        const std::size_t index = place.item == 0 ? place.branch - 1 : place.item - 1;
        const std::string_view text = entry.options[index];
        EXPECT_TRUE(text.ends_with("." + title_of(s))) << text;
    }
}

// Each BATCH item opens its screen, filled from the data (a row of SITE.DBD's first page, the
// key screens' after the prompt for jack or console 1), and F8 comes back to its menu.
TEST(ProgrammingMenus, EveryBatchItemOpensItsScreenOnTheDataAndF8ComesBack) {
    const std::map<std::string, std::pair<int, std::string>> shown = {
        {"CO Line Setting", {10, "02 Y 2 P 160 20 Y  200ms  Enable   Disable  EXT[101 ]"}},
        {"CO Line Groups (TRG)", {8, "1 EXT[100 ] EXT[91  ]           2.5     4.0   [9 ] [81]"}},
        {"Station Setting 1", {7, "01-1  [100 ]  [RECEPTION ]  Y  [4]  Y N N N  Y Y N N"}},
        {"Station Setting 2", {7, "01-1  [3]  D 0 1 3 6 N   D  D D D D D D D D  [12S34S"}},
        {"Station Setting 3", {10, "02-2  NNNNNNNNNNNN YNNNNNNNNNNY"}},
        {"Flexible Keys 1", {10, "CO03       S-CO[03]:TONE[1]    CO15 [9*123           ]"}},
        {"Flexible Keys 2", {15, "PF12(F12) VTR     :EXT[101 ]"}},
        {"DSS", {5, "DSS  Jack No.=>  Jack[02]"}},
        {"Day/Night", {12, "MON  Disable    12:00 PM"}},
        {"Class of Service", {10, "3 [3]   [5]   Enable  Disable"}},
        {"Speed Dial", {5, "01  [AB        ] [S123S"}},
        {"Absent Message", {9, "2-[In a meeting    ]"}},
        {"Flexible Numbering", {13, "10(10-EXT BLK)=>[  ]    30(Call Pick)=>[#3 ]"}},
        {"Account Code/Special Carrier", {6, "03  [          ]           03  [1234567]"}},
        {"Timer", {8, "Transfer Recall Time           ( 3 -   48 rings   )=>  [  ]"}},
        {"Voice Mail", {22, "VM Service                     [1234567890*#P123]"}},
        {"Miscellaneous", {12, "TRG No.  = [1]   [2]   [ ]   [4]"}},
        {"TRS Deny", {5, "02  [1*1****] [       ]"}},
        {"TRS Exception", {8, "05  [       ] [       ] [*******]"}},
        {"ARS Mode/Time/Modify Data", {9, "Time-D=> [12]:00 AM"}},
        {"ARS Routing Plan",
         {19, ": Mod=>   - - -   - - -   - - -   - - -   - - -   - - -   - - -   8 2 7"}},
        {"ARS Leading Digit", {11, "[       ] [0*     ]"}},
        {"Music & Paging", {13, "Ex-Pager2  EXT[92  ]     Off"}},
        {"Administration & SMDR & MODEM", {13, "Baud Rate       9600        1200"}},
        {"DISA", {11, "User-2     =>   Code[0123]  COS[8]"}},
        {"Additional Function", {7, "SYS4    0  0  0  1  0  0  1"}},
        {"Caller ID", {9, "2         [01234567890]       [ABCDEFGHIJKLMNO]"}},
    };
    std::size_t opened = 0;
    for (const RegisteredScreen& s : registered_screens()) {
        if (s.needs != Needs::nothing) continue;
        const std::string title = title_of(s);
        SCOPED_TRACE(title);
        const auto expected = shown.find(title);
        ASSERT_NE(expected, shown.end()) << "a registered screen without its case";
        ++opened;
        const MenuPlace place = place_of(s);
        Batch batch(E7700_FIXTURES "/SITE.DBD");
        const std::string object = s.module->selector.selects() ? "1\r" : "";
        batch.terminal.type_text(place.keys() + object).type(KEY_F8);
        batch.run();
        EXPECT_TRUE(batch.terminal.showed(1, title));
        EXPECT_TRUE(batch.terminal.showed(expected->second.first, expected->second.second));
        EXPECT_EQ(batch.row(1).substr(0, place.menu_title().size()), place.menu_title());
        EXPECT_EQ(batch.terminal.beeps(), 0);
    }
    EXPECT_EQ(opened, shown.size()) << "a case without its registered screen";
}

// The screens that talk to a connected PBX: their items stay in the menu with "Cannot use in
// BATCH".
TEST(ProgrammingMenus, TheItemsOfTheDirectScreensRefuseBatch) {
    for (const RegisteredScreen& s : registered_screens()) {
        if (s.needs != Needs::interactive) continue;
        SCOPED_TRACE(title_of(s));
        const MenuPlace place = place_of(s);
        Batch batch(E7700_FIXTURES "/SITE.DBD");
        batch.terminal.type_text(place.keys());
        batch.run();
        EXPECT_TRUE(batch.terminal.showed(24, "Cannot use in BATCH"));
        EXPECT_FALSE(batch.terminal.showed(1, title_of(s)));
        EXPECT_EQ(batch.row(1).substr(0, place.menu_title().size()), place.menu_title());
        EXPECT_EQ(batch.tool.interactive_mode, LinkState::off_line);
    }
}

}  // namespace
}  // namespace e7700::testing
