// SPDX-License-Identifier: MIT
// The unit rules: the configuration a stored word names, which pages belong to the units the
// data covers, and the unit of a page.
#include <gtest/gtest.h>

#include "sysdata/image.h"

namespace e7700 {
namespace {

using C = SystemConfiguration;

// Follows a configuration from its stored number to the units it covers, then through an image.
// The image gives the configuration back twice: as the raw word, 1 for slave_only, and as a typed
// value in unit_rules, next to the current unit.
TEST(Units, StoredWordsAndTheUnitsTheyCover) {
    EXPECT_EQ(configuration_of(0), C::master_only);
    EXPECT_EQ(configuration_of(1), C::slave_only);
    EXPECT_EQ(configuration_of(2), C::both);
    EXPECT_EQ(configuration_of(0xFFFF), C::both);  // a damaged word hides nothing
    EXPECT_TRUE(covers(C::master_only, Unit::master));
    EXPECT_FALSE(covers(C::master_only, Unit::slave));
    EXPECT_FALSE(covers(C::slave_only, Unit::master));
    EXPECT_TRUE(covers(C::both, Unit::slave));

    SystemDataImage image;
    image.set_system_configuration(C::slave_only);
    image.set_current_unit(Unit::slave);
    EXPECT_EQ(image.system_configuration(), 1);
    EXPECT_EQ(image.unit_rules().configuration, C::slave_only);
    EXPECT_EQ(image.unit_rules().current_unit, Unit::slave);
}

TEST(Units, PagesOfTheCoveredUnits) {
    // Expected ranges are a first page and a count. A single unit gets half the pages and the
    // slave's half starts where the master's ends: of 8 pages, the master has 0 to 3 and the slave
    // 4 to 7. With both units the range is all pages, even when there is just one.
    const struct {
        C configuration;
        int pages;
        PageRange expected;
    } cases[] = {
        {C::both, 64, {0, 64}},      {C::master_only, 64, {0, 32}}, {C::slave_only, 64, {32, 32}},
        {C::master_only, 8, {0, 4}}, {C::slave_only, 8, {4, 4}},    {C::both, 1, {0, 1}},
        {C::master_only, 2, {0, 1}}, {C::slave_only, 2, {1, 1}},
    };
    for (const auto& c : cases) {
        const PageRange got = pages_of_units(c.configuration, c.pages);
        EXPECT_EQ(got.first, c.expected.first)
            << static_cast<int>(c.configuration) << " " << c.pages;
        EXPECT_EQ(got.count, c.expected.count)
            << static_cast<int>(c.configuration) << " " << c.pages;
    }
}

// The border is at half the page count: 64 / 2 = 32, so page 31 is the master's last and page 32
// the slave's first. This must agree with the ranges pages_of_units gives above.
TEST(Units, FirstHalfOfThePagesIsTheMasterUnits) {
    EXPECT_EQ(unit_of_page(0, 2), Unit::master);
    EXPECT_EQ(unit_of_page(1, 2), Unit::slave);
    EXPECT_EQ(unit_of_page(31, 64), Unit::master);
    EXPECT_EQ(unit_of_page(32, 64), Unit::slave);
}

}  // namespace
}  // namespace e7700
