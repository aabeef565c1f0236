// SPDX-License-Identifier: MIT
// The registry against the system's own lists: the listing order of the ASCII listing, and
// for every built screen its table, its shape and its help. New modules are checked here as
// soon as they are registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "forms/help.h"
#include "screens/registry.h"

namespace e7700 {
namespace {

// The listed screens in the order of the listing, as the listing's table gives them.
constexpr int kListingTable[] = {3,  4,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16, 17, 18,
                                 19, 20, 21, 25, 26, 28, 29, 30, 32, 33, 34, 35, 36};

TEST(Registry, ListedScreensAreTheListingsInItsOrder) {
    std::vector<int> listed;
    for (const RegisteredScreen& s : registered_screens())
        if (s.prints()) listed.push_back(s.number());
    EXPECT_EQ(listed, std::vector<int>(std::begin(kListingTable), std::end(kListingTable)));
    EXPECT_EQ(screen_listing().size(), listed.size());
}

TEST(Registry, MenusHoldTheirScreensInNumberOrder) {
    const struct {
        ProgrammingMenu menu;
        std::vector<int> numbers;
    } menus[] = {
        {ProgrammingMenu::line, {3, 4}},
        {ProgrammingMenu::station, {6, 7, 8, 9, 10, 11}},
        {ProgrammingMenu::system, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        {ProgrammingMenu::toll_restriction, {25, 26}},
        {ProgrammingMenu::ars, {28, 29, 30}},
        {ProgrammingMenu::aux_ports, {32, 33, 34}},
        {ProgrammingMenu::main, {35, 36}},
    };
    for (const auto& m : menus) {
        std::vector<int> got;
        for (const RegisteredScreen& s : screens_of(m.menu)) got.push_back(s.number());
        EXPECT_EQ(got, m.numbers) << static_cast<int>(m.menu);
    }
    for (int n : {22, 23}) EXPECT_EQ(find_registered_screen(n)->needs, Needs::interactive) << n;
    EXPECT_EQ(find_registered_screen(5), nullptr);  // a menu, not a programming screen
}

// A module pairs its table with the table's own shape (field::screen builds the table's key
// set, stride and field count from that shape when the program is compiled, but a module sees
// its table only through a declaration), and every help its fields name is a page of the help
// book for this screen.
TEST(Registry, BuiltModulesFitTheirTablesAndTheirHelp) {
    for (const RegisteredScreen& s : registered_screens()) {
        if (s.module == nullptr) continue;
        SCOPED_TRACE(s.number());
        const ScreenModule& m = *s.module;
        EXPECT_EQ(m.screen.number, m.shape.number);
        for (std::size_t i = 0; i < m.screen.fields.size(); ++i) {
            const FieldDef& f = m.screen.fields[i];
            if (f.help_page == 0) continue;
            EXPECT_EQ(f.help_page, s.number()) << "field " << i;
            EXPECT_NE(find_help_page(f.help_page, f.help_item), 0) << "field " << i;
        }
    }
}

}  // namespace
}  // namespace e7700
