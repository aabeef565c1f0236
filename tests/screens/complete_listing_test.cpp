// SPDX-License-Identifier: MIT
// The whole ASCII listing of a site with every listed screen filled in, as Disk File Management
// writes it through the registry: against a golden text (written once with the regenerate
// switch and read page by page against the layouts), and the pages of every screen in listing
// order for each configuration.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "listing_fixture.h"
#include "screens/registry.h"
#include "support/golden.h"

namespace e7700::testing {
namespace {

constexpr int kPageLines = 25;

// The pages of a listing: their lines without the CR of the line ends.
std::vector<std::vector<std::string>> pages_of(const std::string& listing, int page_length) {
    std::vector<std::vector<std::string>> pages;
    std::size_t at = 0;
    while (at < listing.size()) {
        if (pages.empty() || static_cast<int>(pages.back().size()) == page_length)
            pages.emplace_back();
        const std::size_t end = listing.find("\r\n", at);
        if (end == std::string::npos) break;
        pages.back().push_back(listing.substr(at, end - at));
        at = end + 2;
    }
    return pages;
}

// The titles of the pages in order, with how many pages in a row carry each.
std::vector<std::pair<std::string, int>> titles(
    const std::vector<std::vector<std::string>>& pages) {
    std::vector<std::pair<std::string, int>> runs;
    for (const auto& page : pages) {
        const std::string title = page.front().substr(0, page.front().find("  "));
        if (runs.empty() || runs.back().first != title) runs.emplace_back(title, 0);
        ++runs.back().second;
    }
    return runs;
}

SystemDataImage site(SystemConfiguration configuration) {
    SystemDataImage image = fixture_image("SITE.DBD");
    image.set_system_configuration(configuration);
    return image;
}

TEST(CompleteListing, TwoUnitSiteMatchesItsGolden) {
    SystemDataImage image = site(SystemConfiguration::both);
    const std::string listing = listing_of(image, screen_listing());
    EXPECT_EQ(count_of(listing, '\n'), 238u * kPageLines);
    EXPECT_EQ(count_of(listing, '\r'), count_of(listing, '\n'));  // every line ends CR LF
    EXPECT_TRUE(matches_golden_text(without_cr(listing), "site_listing"));
}

TEST(CompleteListing, EveryScreenInOrderWithItsPagesByConfiguration) {
    struct Screen {
        const char* title;
        int both, master_only, slave_only;
    };
    const Screen screens[] = {
        {"CO Line Setting", 2, 2, 2},
        {"CO Line Groups (TRG)", 1, 1, 1},
        {"Station Setting 1", 8, 8, 8},
        {"Station Setting 2", 8, 4, 4},
        {"Station Setting 3", 8, 4, 4},
        {"Flexible Keys 1", 64, 32, 32},
        {"Flexible Keys 2", 64, 32, 32},
        {"DSS", 8, 4, 4},
        {"Day/Night", 1, 1, 1},
        {"Class of Service", 1, 1, 1},
        {"Speed Dial", 5, 5, 5},
        {"Absent Message", 1, 1, 1},
        {"Flexible Numbering", 1, 1, 1},
        {"Account Code/Special Carrier", 1, 1, 1},
        {"Timer", 1, 1, 1},
        {"Voice Mail", 1, 1, 1},
        {"Miscellaneous", 1, 1, 1},
        {"TRS Deny", 1, 1, 1},
        {"TRS Exception", 1, 1, 1},
        {"ARS Mode/Time/Modify Data", 1, 1, 1},
        {"ARS Routing Plan", 1, 1, 1},
        {"ARS Leading Digit", 4, 4, 4},
        {"Music & Paging", 1, 1, 1},
        {"Administration & SMDR & MODEM", 1, 1, 1},
        {"DISA", 1, 1, 1},
        {"Additional Function", 1, 1, 1},
        {"Caller ID", 50, 50, 50},
    };
    const std::pair<SystemConfiguration, int> configurations[] = {
        {SystemConfiguration::both, 238},
        {SystemConfiguration::master_only, 162},
        {SystemConfiguration::slave_only, 162},
    };
    for (const auto& [configuration, total] : configurations) {
        SCOPED_TRACE(static_cast<int>(configuration));
        std::vector<std::pair<std::string, int>> expected;
        for (const Screen& s : screens) {
            const int pages = configuration == SystemConfiguration::both          ? s.both
                              : configuration == SystemConfiguration::master_only ? s.master_only
                                                                                  : s.slave_only;
            expected.emplace_back(s.title, pages);
        }
        SystemDataImage image = site(configuration);
        const auto pages = pages_of(listing_of(image, screen_listing()), kPageLines);
        EXPECT_EQ(static_cast<int>(pages.size()), total);
        EXPECT_EQ(titles(pages), expected);
        EXPECT_EQ(listed_page_count(image, screen_listing()), total);
    }
}

// The page of the listing whose title is `title`, the `n`-th of its run (from 0).
const std::vector<std::string>& page_titled(const std::vector<std::vector<std::string>>& pages,
                                            const std::string& title, int n = 0) {
    for (std::size_t p = 0; p < pages.size(); ++p)
        if (pages[p].front().rfind(title, 0) == 0) return pages[p + static_cast<std::size_t>(n)];
    static const std::vector<std::string> none(kPageLines);
    ADD_FAILURE() << "no page titled " << title;
    return none;
}

TEST(CompleteListing, SlaveOnlyListsTheSecondHalves) {
    SystemDataImage image = site(SystemConfiguration::slave_only);
    const auto pages = pages_of(listing_of(image, screen_listing()), kPageLines);
    EXPECT_EQ(page_titled(pages, "Station Setting 2")[6].substr(14, 4), "33-1");
    EXPECT_EQ(page_titled(pages, "Station Setting 3")[6].substr(11, 4), "33-1");
    EXPECT_EQ(page_titled(pages, "Flexible Keys 1")[2].substr(9, 2), "33");
    EXPECT_EQ(page_titled(pages, "Flexible Keys 2", 31)[2].substr(9, 2), "64");
    EXPECT_EQ(page_titled(pages, "DSS")[2].substr(8, 1), "5");
    // The master's port is dashed, the slave's shown.
    const std::string port = page_titled(pages, "Administration & SMDR & MODEM")[8];
    EXPECT_EQ(port.substr(37, 5), "-----");
    EXPECT_EQ(port.substr(49, 4), "None");
}

TEST(CompleteListing, LongerPagesEndInEmptyLines) {
    SystemDataImage image = site(SystemConfiguration::master_only);
    const auto pages = pages_of(listing_of(image, screen_listing(), 30), 30);
    ASSERT_EQ(pages.size(), 162u);
    for (const auto& page : pages) {
        ASSERT_EQ(page.size(), 30u);
        for (int line = kPageLines; line < 30; ++line) ASSERT_EQ(page[line], "") << page.front();
    }
}

}  // namespace
}  // namespace e7700::testing
