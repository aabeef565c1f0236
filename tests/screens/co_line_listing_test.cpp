// SPDX-License-Identifier: MIT
// The ASCII listing of the line and station screens from database files: each screen's pages
// against a golden text written from its layout.
#include <gtest/gtest.h>

#include "files/database_file.h"
#include "files/listing.h"
#include "forms/tables/co_line_setting.h"
#include "screens/line_station/co_line_groups.h"
#include "screens/line_station/co_line_setting.h"
#include "screens/line_station/station_setting_1.h"
#include "screens/line_station/station_setting_2.h"
#include "screens/line_station/station_setting_3.h"
#include "screens/registry.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace e7700::testing {
namespace {

TEST(CoLineListing, BothPagesMatchTheLayout) {
    SystemDataImage image;
    ASSERT_TRUE(succeeded(load_database_file(image, E7700_FIXTURES "/CO_LINES.DBD")));
    ASSERT_EQ(image.configuration(), SystemConfiguration::master_only);
    TempDir dir;
    const ListingTarget target{dir.path() / "SITE.DBA", 25};
    const ListedScreen co_lines[] = {{print_step<co_line_setting_module>}};
    ASSERT_TRUE(write_ascii_listing(target, image, co_lines));

    const std::string written = read_file(target.path);
    const std::string golden = read_file(E7700_FIXTURES "/CO_LINES_LISTING.txt");
    // CO Line Setting's two pages come first; the screens registered after it follow.
    EXPECT_EQ(without_cr(written).substr(0, golden.size()), golden);
    // The comparison above runs over the golden text's length only, and an empty golden text would
    // match anything; two pages of 25 lines give the 50 expected here.
    EXPECT_EQ(std::count(golden.begin(), golden.end(), '\n'), 50);
    const auto lines = std::count(written.begin(), written.end(), '\n');
    EXPECT_EQ(lines % 25, 0);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), lines);  // every line ends CR LF
    EXPECT_EQ(image.current_unit(), 0);
}

struct Listed {
    const char* golden;
    PrintStep print;
    int pages;  // of the master-only site
};

TEST(LineStationListing, PagesMatchTheLayouts) {
    const Listed screens[] = {
        {"CO_LINE_GROUPS_LISTING.txt", print_step<co_line_groups_module>, 1},
        {"STATION_SETTING_1_LISTING.txt", print_step<station_setting_1_module>, 8},  // all jacks
        {"STATION_SETTING_2_LISTING.txt", print_step<station_setting_2_module>, 4},
        {"STATION_SETTING_3_LISTING.txt", print_step<station_setting_3_module>, 4},
    };
    SystemDataImage image;
    ASSERT_TRUE(succeeded(load_database_file(image, E7700_FIXTURES "/STATIONS.DBD")));
    ASSERT_EQ(image.configuration(), SystemConfiguration::master_only);
    for (const Listed& s : screens) {
        SCOPED_TRACE(s.golden);
        // A new directory for each screen keeps its file apart from the others', so the whole text
        // can be compared and not just its beginning.
        TempDir dir;
        const ListingTarget target{dir.path() / "SITE.DBA", 25};
        ASSERT_TRUE(s.print(image, target));
        const std::string written = read_file(target.path);
        EXPECT_EQ(without_cr(written), read_file(std::string(E7700_FIXTURES "/") + s.golden));
        // This also holds the golden text to whole pages, as the two were just found equal: 8
        // pages must be 200 lines.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 25 * s.pages);
    }
}

}  // namespace
}  // namespace e7700::testing
