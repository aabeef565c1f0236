// SPDX-License-Identifier: MIT
// The ASCII listing of Miscellaneous, TRS Deny, TRS Exception and the three ARS screens from
// a database file, against a golden text written from their layouts; the card types of a
// unit the data does not cover list as dashes.
#include <gtest/gtest.h>

#include "listing_fixture.h"
#include "screens/system/ars_leading_digit.h"
#include "screens/system/ars_mode_time_modify.h"
#include "screens/system/ars_routing_plan.h"
#include "screens/system/miscellaneous.h"
#include "screens/system/trs_deny.h"
#include "screens/system/trs_exception.h"

namespace e7700::testing {
namespace {

constexpr ListedScreen kScreens[] = {
    {print_step<miscellaneous_module>},    {print_step<trs_deny_module>},
    {print_step<trs_exception_module>},    {print_step<ars_mode_time_modify_module>},
    {print_step<ars_routing_plan_module>}, {print_step<ars_leading_digit_module>},
};

TEST(MiscTollArsListing, PagesMatchTheLayouts) {
    SystemDataImage image = fixture_image("MISC_TOLL_ARS.DBD");
    const std::string written = listing_of(image, kScreens);
    EXPECT_EQ(without_cr(written), fixture_text("MISC_TOLL_ARS_LISTING.txt"));
    EXPECT_EQ(count_of(written, '\n'), 9u * 25u);  // one page each, four of Leading Digit
    EXPECT_EQ(count_of(written, '\r'), 9u * 25u);
}

TEST(MiscTollArsListing, CardTypesOfAnAbsentUnitListAsDashes) {
    const std::string dashes(29, '-');
    const struct {
        SystemConfiguration configuration;
        std::string master, slave;
    } cases[] = {
        {SystemConfiguration::master_only, "EXP1-EXT1 EXP2-EXT2 EXP3-COT1", dashes},
        {SystemConfiguration::slave_only, dashes, "EXP1-EXT2 EXP2-COT1 EXP3-EXT1"},
    };
    for (const auto& c : cases) {
        SystemDataImage image = fixture_image("MISC_TOLL_ARS.DBD");
        image.set_system_configuration(static_cast<std::uint16_t>(c.configuration));
        const ListedScreen misc[] = {kScreens[0]};
        const std::string page = without_cr(listing_of(image, misc));
        EXPECT_NE(page.find("Expansion Card Type (Master) => " + c.master + "\n"),
                  std::string::npos);
        EXPECT_NE(page.find("(Slave ) => " + c.slave + "\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace e7700::testing
