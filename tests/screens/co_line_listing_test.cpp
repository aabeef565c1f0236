// The ASCII listing of CO Line Setting from a database file: both pages against a golden text
// written from the layout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "files/database_file.h"
#include "files/listing.h"
#include "forms/tables/line_station.h"
#include "screens/line_station/co_line_setting.h"
#include "screens/registry.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines ending in CR LF made to end in LF.
std::string without_cr(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out.push_back(text[i]);
    return out;
}

TEST(CoLineListing, BothPagesMatchTheLayout) {
    SystemDataImage image;
    ASSERT_TRUE(succeeded(load_database_file(image, E7700_FIXTURES "/CO_LINES.DBD")));
    ASSERT_EQ(image.configuration(), SystemConfiguration::master_only);
    TempDir dir;
    const ListingTarget target{dir.path() / "SITE.DBA", 25};
    const ListedScreen co_lines[] = {
        {screen_number::co_line_setting, print_step<co_line_setting_module>}};
    ASSERT_TRUE(write_ascii_listing(target, image, co_lines));

    const std::string written = read_file(target.path);
    const std::string golden = read_file(E7700_FIXTURES "/CO_LINES_LISTING.txt");
    EXPECT_EQ(without_cr(written), golden);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 50);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), 50);  // every line ends CR LF
    EXPECT_EQ(image.current_unit(), 0);
}

}  // namespace
}  // namespace e7700::testing
