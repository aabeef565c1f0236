// SPDX-License-Identifier: MIT
// How diff and show name a field: the parts of a name as a page writes them, and every
// registered screen naming every field it shows, once, by its own table of names.
#include <gtest/gtest.h>

#include <set>

#include "cli/screen_fields.h"
#include "forms/screen_numbers.h"
#include "screens/registry.h"

namespace e7700::ctl {
namespace {

TEST(NamePart, IsWrittenWithItsNumberForThePage) {
    const struct {
        NamePart part;
        int page;
        const char* text;
    } cases[] = {
        {name::label("Mode"), 3, "Mode"},
        {name::numbered("CO line", 1, NameNumber::plain, 12), 0, "CO line 1"},
        {name::numbered("CO line", 7, NameNumber::plain, 12), 1, "CO line 19"},
        {name::numbered("trunk group", 1), 5, "trunk group 1"},  // no step: the same on every page
        {name::numbered("jack", 1, NameNumber::two_digits, 1), 4, "jack 05"},
        {name::numbered("jack", 0, NameNumber::port, 16), 0, "jack 01-1"},
        {name::numbered("jack", 9, NameNumber::port, 16), 4, "jack 37-2"},
        {name::numbered("jack", 1, NameNumber::port, 2), 39, "jack 40-2"},
        {name::numbered("SYS", 1, NameNumber::joined), 0, "SYS1"},
        {name::numbered("Name (F", 3, NameNumber::joined, 0, ")"), 0, "Name (F3)"},
        {name::numbered("plan", 2, NameNumber::plain, 2, "priority 1"), 1, "plan 4 priority 1"},
        // Labels quoted from a layout are tidied.
        {name::numbered("feature", 19, NameNumber::plain, 0, "(TRG Call )"), 0,
         "feature 19 (TRG Call)"},
        {name::label("Hold Recall Time               ( 0 -  240 sec     )"), 0,
         "Hold Recall Time (0 - 240 sec)"},
    };
    for (const auto& c : cases) EXPECT_EQ(name_text(c.part, c.page), c.text) << c.text;
}

TEST(FieldName, JoinsThePartsThereAre) {
    const std::array<FieldName, 3> names = {
        name::of("SUN", "Day"),
        name::setting("Mode"),
        name::of(name::numbered("Ex-Pager", 1, NameNumber::joined), {}),
    };
    EXPECT_EQ(field_name(names, 0, 0).text(), "SUN, Day");
    EXPECT_EQ(field_name(names, 1, 0).text(), "Mode");
    EXPECT_EQ(field_name(names, 1, 0).object, "");
    EXPECT_EQ(field_name(names, 2, 0).text(), "Ex-Pager1");
    EXPECT_EQ(field_name(names, 3, 0).text(), "field 4") << "past the table";
}

// The names of a screen's every field on page `page`.
std::vector<std::string> page_names(const RegisteredScreen& s, int page) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < screen_table(s).fields.size(); ++i)
        names.push_back(field_name(field_names(s), static_cast<int>(i), page).text());
    return names;
}

int page_count(const RegisteredScreen& s) {
    return s.module != nullptr ? s.module->pages : 1;
}

// What joins the parts in a line ("CO Line Setting, CO line 7, DIAL: P") may not stand in a
// part, nor blanks at its ends.
bool well_formed(const std::string& part) {
    return part.find(", ") == std::string::npos && part.find(": ") == std::string::npos &&
           (part.empty() || (part.front() != ' ' && part.back() != ' '));
}

TEST(RegisteredScreens, NameEveryFieldTheyShowOnceAndNoOther) {
    for (const RegisteredScreen& s : registered_screens()) {
        const ScreenDef& table = screen_table(s);
        SCOPED_TRACE(screen_title(table));
        ASSERT_EQ(field_names(s).size(), table.fields.size()) << "one name a field";
        std::set<std::string> seen;
        for (int page = 0; page < page_count(s); ++page) {
            const auto names = page_names(s, page);
            for (std::size_t i = 0; i < names.size(); ++i) {
                SCOPED_TRACE(i);
                const ShownName n = field_name(field_names(s), static_cast<int>(i), page);
                EXPECT_TRUE(well_formed(n.object) && well_formed(n.setting)) << names[i];
                if (!shows_value(table.fields[i])) {
                    EXPECT_EQ(names[i], "") << "a field that shows nothing has no name";
                    continue;
                }
                EXPECT_FALSE(n.setting.empty() && n.object.empty());
                EXPECT_TRUE(seen.insert(names[i]).second) << "named twice: " << names[i];
            }
        }
        if (s.module != nullptr) {
            EXPECT_EQ(find_module(screen_title(*s.module)), s.module);
        }
    }
}

// One field of each screen whose name the others do not show: the later pages' numbers, the
// second port and the second plan of a page, and the screens without data in a file.
TEST(RegisteredScreens, NameFieldsOfLaterPagesAndTheDirectScreens) {
    namespace n = screen_number;
    const struct {
        int screen;
        int page;
        int field;
        const char* name;
    } cases[] = {
        {n::station_setting_2, 7, 15 * 18 + 17, "Station Setting 2, jack 64-2, Mailbox ID"},
        {n::flexible_keys_2, 39, 12 * 3 + 2, "Flexible Keys 2, jack 40-2, SPD8"},
        {n::dss, 7, 17 * 3 + 2, "DSS, DSS console 8, PF key 16"},
        {n::speed_dial, 4, 19 * 2 + 1, "Speed Dial, entry 99, Number"},
        {n::ars_leading_digit, 3, 7 * 8 + 49, "ARS Leading Digit, plan 8, entry 50"},
        {n::caller_id, 49, 9 * 2 + 1, "Caller ID, entry 500, Caller ID Name"},
        {n::system_time, 0, 3, "System Time, Weekday"},
        {n::version, 0, 1, "Version, Slave"},
    };
    for (const auto& c : cases) {
        const RegisteredScreen& s = *find_registered_screen(c.screen);
        EXPECT_EQ(std::string(screen_title(screen_table(s))) + ", " +
                      field_name(field_names(s), c.field, c.page).text(),
                  c.name);
    }
}

}  // namespace
}  // namespace e7700::ctl
