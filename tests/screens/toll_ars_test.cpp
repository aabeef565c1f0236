// SPDX-License-Identifier: MIT
// TRS Deny, TRS Exception and the three ARS screens through their own steps on the
// MISC_TOLL_ARS.DBD site: where each entry lives, the stored forms, and the checks.
#include <gtest/gtest.h>

#include "forms/tables/ars_leading_digit.h"
#include "forms/tables/ars_mode_time_modify.h"
#include "forms/tables/ars_routing_plan.h"
#include "forms/tables/trs_deny.h"
#include "forms/tables/trs_exception.h"
#include "listing_fixture.h"
#include "module_steps_fixture.h"
#include "screens/system/ars_leading_digit.h"
#include "screens/system/ars_mode_time_modify.h"
#include "screens/system/ars_routing_plan.h"
#include "screens/system/trs_deny.h"
#include "screens/system/trs_exception.h"

namespace e7700::testing {
namespace {

// The tests carry data both ways between the words of a site image and the text cells of a screen:
// a fill turns words into cells, a test edits some cells, the check names the first field at
// fault, and a store turns the cells back into words that are compared bit by bit. The two toll
// tables call the module's page functions directly, while the ARS fixtures do it through
// ModuleSteps. The image is returned by value, so a test can change its copy without touching
// another's. Cells do not follow a word set in the image until the next fill.
SystemDataImage site() {
    return fixture_image("MISC_TOLL_ARS.DBD");
}

// Entries count from 1 and levels from 2, and a line of the screen holds one entry at its levels
// side by side. Entry 1 level 2 is field 0, and entry 20 level 6 is 19 lines further on plus 4.
int toll_field(int entry, int level) {
    return (entry - 1) * toll_restriction_layout::fields_per_line + (level - 2);
}

struct TollCase {
    const ScreenModule& module;
    int entry, level;
    std::size_t offset;  // of the entry's first word
};

TEST(TollTables, EachEntryOfEachLevelIsItsTwoWords) {
    // An entry takes 4 bytes and the levels follow one another. TRS Deny has 20 entries a level,
    // so a level is 80 bytes: entry 7 level 4 lies at 6 * 4 + 2 * 80 = 24 + 160. TRS Exception has
    // 5 entries, 20 bytes a level: entry 5 level 6 lies at 4 * 4 + 4 * 20 = 16 + 80.
    const TollCase cases[] = {
        {trs_deny_module, 1, 2, 0x0712},       {trs_deny_module, 20, 2, 0x0712 + 76},
        {trs_deny_module, 1, 6, 0x0712 + 320}, {trs_deny_module, 7, 4, 0x0712 + 24 + 160},
        {trs_exception_module, 1, 2, 0x001E},  {trs_exception_module, 5, 6, 0x001E + 16 + 80},
    };
    for (const TollCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.module.screen.number << " " << c.entry << "/" << c.level);
        SystemDataImage image = site();
        TextCells cells(c.module.screen);
        const PageRef page = prepare_page(c.module, image, 0);
        c.module.fill_page(image, cells, page);
        c.module.store_page(image, cells, page);  // every entry as the screen stores it
        // Taken after a store without edits, since a store may rewrite entries into their normal
        // form, such as a blank one with codes left in its second word. Compared with the raw
        // site, those would count as changes.
        const SystemDataImage before = image;
        cells.set(static_cast<std::size_t>(toll_field(c.entry, c.level)), "0      ");
        c.module.store_page(image, cells, page);
        // Seven codes follow a top nibble of F: A for the digit 0, then B for each of the six
        // blanks, two in this word and four in the next.
        EXPECT_EQ(image.word(c.offset), 0xFABB);
        EXPECT_EQ(image.word(c.offset + 2), 0xBBBB);
        // The edited entry is put back, so the comparison of the whole image finds any other byte
        // the store touched.
        image.set_word(c.offset, before.word(c.offset));
        image.set_word(c.offset + 2, before.word(c.offset + 2));
        EXPECT_TRUE(std::equal(image.all_bytes().begin(), image.all_bytes().end(),
                               before.all_bytes().begin()))
            << "nothing else changes";
    }
}

TEST(TollTables, ClearingAnEntryEmptiesBothWords) {
    SystemDataImage image = site();
    TextCells cells(trs_deny_module.screen);
    const PageRef page = prepare_page(trs_deny_module, image, 0);
    trs_deny_module.fill_page(image, cells, page);
    EXPECT_EQ(cells.text(static_cast<std::size_t>(toll_field(20, 6))), "1234567");
    EXPECT_EQ(cells.text(static_cast<std::size_t>(toll_field(1, 3))), "       ");
    cells.set(static_cast<std::size_t>(toll_field(20, 6)), "       ");
    trs_deny_module.store_page(image, cells, page);
    // Entry 20 is 19 * 4 = 76 bytes into its level and level 6 begins at 4 * 80 = 320. An entry
    // left wholly blank is not written as seven codes for blank: both words become 0xFFFF.
    EXPECT_EQ(image.word(0x0712 + 76 + 320), 0xFFFF);
    EXPECT_EQ(image.word(0x0712 + 78 + 320), 0xFFFF);
    // A blank entry whose second word held codes is stored as the empty entry.
    EXPECT_EQ(image.word(0x0712 + 80 + 2), 0xFFFF);
}

// Starts with the cells filled from the site. remove() and add() take the modification's number
// from 1, as the screen shows it, while the field functions count from 0.
class ArsMode : public ModuleSteps {
  protected:
    ArsMode() : ModuleSteps(ars_mode_time_modify_module, site()) { fill(); }
    int remove(int m) { return ars_rule_field(m - 1, RuleColumn::remove); }
    int add(int m) { return ars_rule_field(m - 1, RuleColumn::add); }
};

TEST_F(ArsMode, ModeTimesAndRulesBothWays) {
    EXPECT_EQ(index(ars_mode_layout::mode_field), 1);
    // A time reads as enabled, hour, and 0 for AM or 1 for PM, so this is 8 AM, enabled.
    EXPECT_EQ(text(ars_time_field(0)), "1/08/0");
    EXPECT_EQ(text(ars_time_field(2)), "0/09/1");
    EXPECT_EQ(text(remove(1)), "1");
    EXPECT_EQ(text(add(2)), "1234567890*#P1234567");
    EXPECT_EQ(text(add(3)), std::string(20, ' ')) << "count 0 shows no digits";

    set_index(ars_mode_layout::mode_field, 0);
    set(ars_time_field(0), "1/11/1");
    set(ars_time_field(1), "0/05/1");
    set(remove(8), "9");
    set(add(2), "9                   ");
    set(add(4), "p*#0");
    ASSERT_EQ(check(), std::nullopt);
    store();
    EXPECT_EQ(image.word(0x2ABA), 0x0042) << "the other bits of the word stay";
    // 11 PM, enabled: 0x8000 for enabled, 0x4000 for PM and the hour as BCD 0x11 give 0xD1 in the
    // high byte. The low byte 0x15 holds the minutes, which the screen does not show.
    EXPECT_EQ(image.word(0xBA64), 0xD115) << "the minute bits stay";
    EXPECT_EQ(image.word(0xBA66), 0x4500) << "disabled, the hour kept";
    const std::size_t rules = 0x91F0;
    // A rule takes 12 bytes, so Mod 8 starts at 7 * 12. Its top nibble is the Remove digit 9 and
    // its low byte the count of added digits, 0.
    EXPECT_EQ(image.word(rules + 7 * 12), 0x9F00);
    // Mod2: the count 1 and the code for 9; the codes past it keep their old values.
    EXPECT_EQ(image.word(rules + 12), 0x0F01);
    // Only the first nibble changes, from 1 to 9; the 2, 3 and 4 after it are beyond the count of
    // 1.
    EXPECT_EQ(image.word(rules + 14), 0x9234);
    EXPECT_EQ(image.word(rules + 16), 0x5678);
    EXPECT_EQ(image.word(rules + 3 * 12), 0x0F04);
    // The four codes of p*#0: 0 for P, typed here in lower case, B for *, C for # and A for the
    // digit 0.
    EXPECT_EQ(image.word(rules + 3 * 12 + 2), 0x0BCA);
}

TEST_F(ArsMode, TimesFollowEachOtherThroughTheDay) {
    // Neighbouring enabled times must rise strictly, and the first of a bad pair is the field
    // named. Hour 12 counts as 0 in its half of the day: 12 AM comes before 1 AM, and 12 PM is
    // later than 11 AM but before 1 PM. A disabled time breaks the chain, so the times on either
    // side of it are not compared.
    const struct {
        const char* name;
        std::array<const char*, 4> times;
        std::optional<int> fault;
    } cases[] = {
        {"8 AM, 5 PM", {"1/08/0", "1/05/1", "0/01/0", "0/01/0"}, std::nullopt},
        {"5 PM before 8 AM", {"1/05/1", "1/08/0", "0/01/0", "0/01/0"}, ars_time_field(0)},
        {"12 AM before 1 AM", {"1/12/0", "1/01/0", "0/01/0", "0/01/0"}, std::nullopt},
        {"12 PM before 1 PM", {"1/12/1", "1/01/1", "0/01/0", "0/01/0"}, std::nullopt},
        {"1 PM before 12 PM", {"1/01/1", "1/12/1", "0/01/0", "0/01/0"}, ars_time_field(0)},
        {"equal hours", {"1/03/0", "1/03/0", "0/01/0", "0/01/0"}, ars_time_field(0)},
        {"B disabled: A and C not compared",
         {"1/09/1", "0/01/0", "1/08/0", "0/01/0"},
         std::nullopt},
        {"the fault on the first of the pair",
         {"1/01/0", "1/05/0", "1/03/0", "1/11/1"},
         ars_time_field(1)},
        {"hour 13 of the first", {"1/13/0", "1/05/1", "0/01/0", "0/01/0"}, ars_time_field(0)},
        {"blank hour of the last", {"1/01/0", "1/05/1", "1/07/1", "1/  /1"}, ars_time_field(3)},
        {"a disabled time is not looked at",
         {"0/  /0", "0/99/1", "0/00/0", "0/13/0"},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four times are set for each case, so none is left over from the case before.
        for (int t = 0; t < 4; ++t) set(ars_time_field(t), c.times[static_cast<std::size_t>(t)]);
        EXPECT_EQ(check(), c.fault);
    }
}

// A Remove nibble of 10-15 is no digit: blank, passed by the check and kept by a store (it
// showed its last digit and was stored as it); a digit typed there is stored.
TEST_F(ArsMode, ARemoveOfNoDigitShowsBlankAndStaysUntilOneIsTyped) {
    const std::size_t mod3 = 0x91F0 + 2 * 12;
    image.set_word(mod3, static_cast<std::uint16_t>(0xC000 | (image.word(mod3) & 0x0FFF)));
    const std::uint16_t before = image.word(mod3);
    // The constructor filled the cells from the old word; without a second fill the store would
    // write the old digit back.
    fill();
    EXPECT_EQ(text(remove(3)), "");
    ASSERT_EQ(check(), std::nullopt);
    store();
    EXPECT_EQ(image.word(mod3), before);
    set(remove(3), "4");
    store();
    EXPECT_EQ(image.word(mod3), (before & 0x0FFF) | 0x4000);
}

TEST_F(ArsMode, NoRemoveMayBeBlank) {
    set(remove(6), " ");
    EXPECT_EQ(check(), remove(6));
    set(ars_time_field(0), "1/05/1");  // out of order with Time-B: found first
    // The blank Remove still stands, yet the time is named: the check reports one field and looks
    // at the times before the rules.
    EXPECT_EQ(check(), ars_time_field(0));
}

// A priority is a pair of fields, trunk group and modification, which route() sets together. A
// dash in both means that the priority is not in use.
class RoutingPlan : public ModuleSteps {
  protected:
    RoutingPlan() : ModuleSteps(ars_routing_plan_module, site()) { fill(); }
    // Period t (0-3), plan p and priority k from 1.
    void route(int t, int p, int k, const char* trg, const char* mod) {
        set(ars_route_field(t, p - 1, k - 1, RouteColumn::trunk_group), trg);
        set(ars_route_field(t, p - 1, k - 1, RouteColumn::modification), mod);
    }
    std::string trg(int t, int p, int k) {
        return text(ars_route_field(t, p - 1, k - 1, RouteColumn::trunk_group));
    }
};

TEST_F(RoutingPlan, PrioritiesInUseBothWays) {
    EXPECT_EQ(trg(0, 1, 2), "2");
    EXPECT_EQ(text(ars_route_field(0, 0, 1, RouteColumn::modification)), "3");
    EXPECT_EQ(trg(0, 1, 3), "-");
    EXPECT_EQ(trg(3, 8, 3), "5");
    // A plan takes 16 bytes, 4 for each of its four periods. Plan 8 in the last period is
    // therefore 7 * 16 + 3 * 4 bytes into the table.
    const std::size_t plan8_d = 0x89E8 + 7 * 16 + 3 * 4;
    image.set_word(plan8_d, 0xB9FF);  // bits 3 and 11 set beside the priorities
    image.set_word(plan8_d + 2, 0xAB08);
    route(3, 8, 1, "2", "6");
    route(3, 8, 2, "-", "-");
    route(3, 8, 3, "-", "-");
    route(0, 1, 3, "8", "1");
    ASSERT_EQ(check(), std::nullopt);
    store();
    // Priority 1 is the low byte and priority 2 the high one. Trunk group 2 with Mod 6 gives 0x95:
    // 0x80 for in use, group 2 less 1 in bits 4-6, Mod 6 less 1 in bits 0-2. With the kept bit 3
    // that is 0x9D, and priority 2, not in use, leaves only bit 11, 0x08.
    EXPECT_EQ(image.word(plan8_d), 0x089D) << "not in use: 0 in its bits; bits 3 and 11 stay";
    EXPECT_EQ(image.word(plan8_d + 2), 0xAB08);
    // Priority 3 is the low byte of the second word: group 8 is stored as 7 and Mod 1 as 0, which
    // with the in-use bit makes 0xF0.
    EXPECT_EQ(image.word(0x89E8 + 2), 0x00F0);
    fill();
    EXPECT_EQ(trg(3, 8, 2), "-");
    EXPECT_EQ(trg(0, 1, 3), "8");
}

TEST_F(RoutingPlan, CheckNamesTheFieldAtFault) {
    const auto mod = [](int t, int p, int k) {
        return ars_route_field(t, p - 1, k - 1, RouteColumn::modification);
    };
    const auto group = [](int t, int p, int k) {
        return ars_route_field(t, p - 1, k - 1, RouteColumn::trunk_group);
    };
    // A dash is a value and a blank is not, so a blank is a fault by itself. If only one half of a
    // pair is a dash, the half with the dash is named; if an earlier priority is unused, the trunk
    // group of the later one is.
    const struct {
        const char* name;
        int t, p, k;
        const char *trg, *mod;
        std::optional<int> fault;
    } cases[] = {
        {"priorities 1 and 3 without 2", 0, 1, 2, "-", "-", group(0, 1, 3)},
        {"a TRG without its Mod", 1, 4, 1, "3", "-", mod(1, 4, 1)},
        {"a Mod without its TRG", 2, 5, 1, "-", "4", group(2, 5, 1)},
        {"a blank TRG", 3, 2, 1, " ", "-", group(3, 2, 1)},
        {"a blank Mod", 3, 2, 1, "1", " ", mod(3, 2, 1)},
        {"priority 2 without 1", 1, 3, 2, "1", "1", group(1, 3, 2)},
        {"complete", 1, 3, 1, "1", "1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case stores anything, so a fill brings back the site's plans and undoes the edits of
        // the case before.
        fill();
        route(0, 1, 3, "1", "1");  // plan 1 Time-A: all three in use
        route(c.t, c.p, c.k, c.trg, c.mod);
        EXPECT_EQ(check(), c.fault);
    }
}

class LeadingDigit : public ModuleSteps {
  protected:
    // No fill here, unlike the other ARS fixtures: the cells hold one page of two plans at a time,
    // and the test picks the page.
    LeadingDigit() : ModuleSteps(ars_leading_digit_module, site()) {}
};

TEST_F(LeadingDigit, EachPageShowsTwoPlans) {
    fill(0);
    EXPECT_EQ(text(ars_leading_field(0, 0)), "1      ");
    EXPECT_EQ(text(ars_leading_field(0, 49)), "0*     ");
    EXPECT_EQ(text(ars_leading_field(1, 8)), "1234567");
    fill(1);
    EXPECT_EQ(text(ars_leading_field(0, 1)), "       ") << "plan 3: a count of 0";
    fill(3);
    EXPECT_EQ(text(ars_leading_field(1, 49)), "*      ");
    // Plan 7 entry 3: the digits end at the first blank; the entry is filled with 0xFFFF first.
    const std::size_t entry = 0x3DEE + 6 * 200 + 2 * 4;
    // Given digits beforehand, so that the 0xFFFF expected below can only come from the store.
    image.set_word(entry + 2, 0x1234);
    set(ars_leading_field(0, 2), "1 2    ");
    store(3);
    // The top nibble is the count, 1, followed by the digit 1 and F for the places not used. The 2
    // typed after the blank is dropped.
    EXPECT_EQ(image.word(entry), 0x11FF);
    EXPECT_EQ(image.word(entry + 2), 0xFFFF);
    EXPECT_EQ(image.word(0x3DEE + 7 * 200 + 49 * 4), 0x1BFF) << "plan 8 entry 50 as it was";
}

}  // namespace
}  // namespace e7700::testing
