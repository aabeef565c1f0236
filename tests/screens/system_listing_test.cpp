// SPDX-License-Identifier: MIT
// The listing pages of the System menu's first eight screens from a database file, through the
// print steps the registry lists for them in menu order, against a text written from their
// layouts.
#include <gtest/gtest.h>

#include "files/database_file.h"
#include "files/listing.h"
#include "forms/screen_numbers.h"
#include "screens/registry.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace e7700::testing {
namespace {

TEST(SystemListing, PagesMatchTheLayouts) {
    SystemDataImage image;
    ASSERT_TRUE(succeeded(load_database_file(image, E7700_FIXTURES "/SYSTEM.DBD")));
    TempDir dir;
    const ListingTarget target{dir.path() / "SITE.DBA", 25};
    int printed = 0;
    for (const RegisteredScreen& s : screens_of(ProgrammingMenu::system)) {
        if (s.number() > screen_number::voice_mail) break;
        ASSERT_TRUE(s.prints()) << s.number();
        ASSERT_TRUE(s.print(image, target)) << s.number();
        ++printed;
    }
    EXPECT_EQ(printed, 8);
    const std::string written = read_file(target.path);
    EXPECT_EQ(without_cr(written), read_file(E7700_FIXTURES "/SYSTEM_LISTING.txt"));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), 12 * 25);  // 12 pages, CR LF
}

}  // namespace
}  // namespace e7700::testing
