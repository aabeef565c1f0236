// SPDX-License-Identifier: MIT
// The ASCII listing of Flexible Keys 1, Flexible Keys 2 and DSS from a master-only database
// file: a page for each of jacks 1-32 and consoles 1-4, each with its number as the screen
// writes it, and some of the pages against a golden text written from the layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "files/database_file.h"
#include "files/listing.h"
#include "forms/screen_numbers.h"
#include "screens/line_station/dss_consoles.h"
#include "screens/line_station/flexible_keys_1.h"
#include "screens/line_station/flexible_keys_2.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

constexpr std::size_t kPageLines = 25;

// The file's lines (CR LF cut off).
std::vector<std::string> lines_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string page(const std::vector<std::string>& lines, std::size_t p) {
    std::string text;
    for (std::size_t i = p * kPageLines; i < (p + 1) * kPageLines && i < lines.size(); ++i)
        text += lines[i] + "\n";
    return text;
}

std::string two_digits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

TEST(KeysListing, OnePagePerJackAndConsoleOfTheMasterUnit) {
    SystemDataImage image;
    ASSERT_TRUE(succeeded(load_database_file(image, E7700_FIXTURES "/KEYS_DSS.DBD")));
    ASSERT_EQ(image.configuration(), SystemConfiguration::master_only);
    TempDir dir;
    const ListingTarget target{dir.path() / "KEYS.DBA", kPageLines};
    const ListedScreen screens[] = {
        {print_step<flexible_keys_1_module>},
        {print_step<flexible_keys_2_module>},
        {print_step<dss_consoles_module>},
    };
    ASSERT_TRUE(write_ascii_listing(target, image, screens));

    const std::vector<std::string> lines = lines_of(target.path);
    ASSERT_EQ(lines.size(), (32 + 32 + 4) * kPageLines);
    for (int jack = 1; jack <= 32; ++jack) {
        SCOPED_TRACE(jack);
        const std::size_t keys_1 = static_cast<std::size_t>(jack - 1) * kPageLines;
        const std::size_t keys_2 = keys_1 + 32 * kPageLines;
        EXPECT_EQ(lines[keys_1], "Flexible Keys 1");
        EXPECT_EQ(lines[keys_1 + 2], "Jack No. " + two_digits(jack));
        EXPECT_EQ(lines[keys_2], "Flexible Keys 2");
        EXPECT_EQ(lines[keys_2 + 2], "Jack No. " + two_digits(jack) + "-1");
        EXPECT_EQ(lines[keys_2 + 16], "Jack No. " + two_digits(jack) + "-2");
    }
    for (int console = 1; console <= 4; ++console) {
        const std::size_t first = static_cast<std::size_t>(64 + console - 1) * kPageLines;
        EXPECT_EQ(lines[first], "DSS");
        EXPECT_EQ(lines[first + 2], "DSS No. " + std::to_string(console));
    }

    // Golden: Flexible Keys 1 of jacks 1, 2 and 32, Flexible Keys 2 of jacks 1 and 2, DSS
    // consoles 1 and 4.
    const std::vector<std::string> golden = lines_of(E7700_FIXTURES "/KEYS_DSS_LISTING.txt");
    const std::size_t golden_pages[] = {0, 1, 31, 32, 33, 64, 67};
    ASSERT_EQ(golden.size(), std::size(golden_pages) * kPageLines);
    for (std::size_t g = 0; g < std::size(golden_pages); ++g) {
        SCOPED_TRACE(golden_pages[g]);
        EXPECT_EQ(page(lines, golden_pages[g]), page(golden, g));
    }
    EXPECT_EQ(image.current_unit(), 0);
}

}  // namespace
}  // namespace e7700::testing
