// SPDX-License-Identifier: MIT
// The listing shows what the screens show: every page of every listed screen of a site with
// every screen filled in, under each configuration, as the screen draws it on the terminal (paged
// to with F6, an object's page reached through its number prompt), against its page of the ASCII
// listing. The listing leaves out only the frame of the display: the status text and rule of rows
// 1-2 and the message and key rows 24-25.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing_fixture.h"
#include "platform/key_codes.h"
#include "screen_fixture.h"
#include "screens/registry.h"

namespace e7700::testing {
namespace {

constexpr int kPageLines = 25;
constexpr int kFirstFrameColumn = 50;  // row 1 from here: the separator and the status text
constexpr int kRuleRow = 2;
constexpr int kLastListedRow = 23;

// The listing's pages of one module, each as its lines (CR LF removed, trailing blanks cut).
std::vector<std::vector<std::string>> listed_pages_of(const ScreenModule& module,
                                                      SystemDataImage image) {
    TempDir dir;
    const ListingTarget target{dir.path() / "ONE.DBA", kPageLines};
    EXPECT_TRUE(print_screen_pages(module, image, target));
    const std::string text = without_cr(read_file(target.path));
    std::vector<std::vector<std::string>> pages;
    std::size_t at = 0;
    while (at < text.size()) {
        if (pages.empty() || pages.back().size() == kPageLines) pages.emplace_back();
        const std::size_t end = text.find('\n', at);
        pages.back().push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return pages;
}

class ListingMatchesScreens : public ScreenTest {
  protected:
    // The screen's text on `row` when scripted key `key` was read, trailing blanks cut.
    std::string shown_row(std::size_t key, int row) {
        std::string text = terminal.text_when_key_read(key, 1, row, 80);
        if (row == 1) text.resize(kFirstFrameColumn - 1);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // Shows every page of every listed screen under `configuration` and compares each with its
    // listing page; the number of pages compared.
    int compare_every_page(SystemConfiguration configuration) {
        int compared = 0;
        for (const RegisteredScreen& registered : registered_screens()) {
            if (!registered.prints()) continue;
            const ScreenModule& module = *registered.module;
            SCOPED_TRACE(std::string(module.screen.items[0].text));
            EXPECT_TRUE(succeeded(
                load_database_file(image, std::filesystem::path(E7700_FIXTURES) / "SITE.DBD")));
            image.set_system_configuration(configuration);
            const auto listed = listed_pages_of(module, image);
            const PageRange pages = shown_pages(module, configuration);
            EXPECT_EQ(static_cast<int>(listed.size()), pages.count);
            if (static_cast<int>(listed.size()) != pages.count) continue;

            // One key read on each page: F6 turns to the next; an object's page is reached
            // through its number prompt.
            if (module.selector.selects()) {
                const std::string number = std::to_string(pages.first + 1) + "\r";
                terminal.type_text(number);
                keys_typed_ += number.size();
            }
            const std::size_t first_page_key = keys_typed_;
            for (int p = 0; p < pages.count; ++p) terminal.type(KEY_F6);
            keys_typed_ += static_cast<std::size_t>(pages.count);
            EXPECT_TRUE(run_until_script_ends(module));

            for (int p = 0; p < pages.count; ++p) {
                SCOPED_TRACE("page " + std::to_string(pages.first + p));
                const std::size_t key = first_page_key + static_cast<std::size_t>(p);
                const auto& page = listed[static_cast<std::size_t>(p)];
                for (int row = 1; row <= kLastListedRow; ++row) {
                    if (row == kRuleRow) continue;
                    EXPECT_EQ(page[static_cast<std::size_t>(row) - 1], shown_row(key, row))
                        << "row " << row;
                }
                for (int row = kLastListedRow + 1; row <= kPageLines; ++row)
                    EXPECT_EQ(page[static_cast<std::size_t>(row) - 1], "") << "row " << row;
                ++compared;
            }
        }
        return compared;
    }

  private:
    std::size_t keys_typed_ = 0;  // in script order, over the runs of every screen
};

TEST_F(ListingMatchesScreens, EveryPageOfEveryListedScreenInEveryConfiguration) {
    EXPECT_EQ(compare_every_page(SystemConfiguration::both), 238);
    EXPECT_EQ(compare_every_page(SystemConfiguration::master_only), 162);
    EXPECT_EQ(compare_every_page(SystemConfiguration::slave_only), 162);
}

}  // namespace
}  // namespace e7700::testing
