// SPDX-License-Identifier: MIT
// How far a listing has got: the page count it announces and every page appended, and the
// progress bar of Disk File Management, which a listing shows only when it takes longer than
// a blink.
#include "files/listing_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "files/disk_file_management.h"
#include "platform/key_decoder.h"
#include "support/console_fixture.h"
#include "support/screen_text.h"

namespace e7700 {
namespace {

using ::e7700::testing::text_at;

constexpr std::string_view kScale = "0 10 20 30 40 50 60 70 80 90 100";
constexpr std::uint8_t kBarCell = 0xDB;

class CountingProgress final : public ListingProgress {
  public:
    void begin(int pages) override { announced = pages; }
    void page_appended() override { ++appended; }
    int announced = -1;
    int appended = 0;
};

constexpr ScreenDef kBlankScreen{};

// Pages of a blank screen; while a clock is set, each one takes it 50 ms further.
VirtualClock* slow_clock = nullptr;
bool blank_pages(const ListingTarget& target, int pages) {
    TextCells none(0, 0);
    for (int p = 0; p < pages; ++p) {
        if (slow_clock != nullptr) slow_clock->advance(std::chrono::milliseconds(50));
        if (!list_screen_page(target, kBlankScreen, none.buffer(), {})) return false;
    }
    return true;
}
bool two_pages(SystemDataImage&, const ListingTarget& target) {
    return blank_pages(target, 2);
}
bool one_page(SystemDataImage&, const ListingTarget& target) {
    return blank_pages(target, 1);
}
bool twenty_pages(SystemDataImage&, const ListingTarget& target) {
    return blank_pages(target, 20);
}
int two(const SystemDataImage&) {
    return 2;
}
int twenty(const SystemDataImage&) {
    return 20;
}

TEST(ListingProgress, AnnouncesThePagesAndHearsOfEach) {
    ::e7700::testing::TempDir dir;
    const std::array listing = {ListedScreen{two_pages, two}, ListedScreen{one_page}};
    SystemDataImage image;
    CountingProgress progress;
    ASSERT_TRUE(write_ascii_listing({dir.path() / "X.DBA", 25, &progress}, image, listing));
    EXPECT_EQ(progress.announced, 3);  // a screen without a count lists one page
    EXPECT_EQ(progress.appended, 3);
    EXPECT_EQ(listed_page_count(image, listing), 3);

    // A page that cannot be appended is not counted.
    CountingProgress failed;
    EXPECT_FALSE(
        write_ascii_listing({dir.path() / "missing" / "X.DBA", 25, &failed}, image, listing));
    EXPECT_EQ(failed.appended, 0);
}

class ProgressBarTest : public ::e7700::testing::ConsoleTest {
  protected:
    int bar_cells() const {
        int n = 0;
        for (int c = 1; c <= 80; ++c) n += screen.cell(c, 21).ch == kBarCell;
        return n;
    }
};

TEST_F(ProgressBarTest, ShownOnlyAfterABlinkAndPresentedAsItGrows) {
    screen.put_text("a file in the list", attr::normal, 8, 20);
    ListingProgressBar bar(console);
    bar.begin(100);
    const int frames = terminal.frames();
    for (int p = 0; p < 10; ++p) bar.page_appended();
    EXPECT_FALSE(bar.shown());
    EXPECT_EQ(terminal.frames(), frames);
    EXPECT_EQ(text_at(screen, 8, 20, 18), "a file in the list");

    clock.advance(ListingProgressBar::kBlink);
    bar.page_appended();  // 11 of 100
    EXPECT_TRUE(bar.shown());
    EXPECT_EQ(text_at(screen, 24, 20, static_cast<int>(kScale.size())), kScale);
    EXPECT_EQ(text_at(screen, 7, 20, 17), std::string(17, ' '));  // the list's foot blanked
    EXPECT_EQ(bar_cells(), 4);
    EXPECT_TRUE(terminal.showed(20, kScale));
    for (int p = 11; p < 100; ++p) bar.page_appended();
    EXPECT_EQ(bar_cells(), 31);
    EXPECT_EQ(terminal.frames() - frames, 10);  // once for each tenth from the first
}

constexpr KeyCode F2 = function_key(2), F8 = KEY_F8;

class ListingFromDiskFiles : public ::e7700::testing::ConsoleTest {
  protected:
    ListingFromDiskFiles() {
        files.environment = [](std::string_view) { return std::nullopt; };
        files.listing = kListing;
        image.set_system_data_present(1);
        std::fclose(std::fopen((dir.path() / "OLD.DBA").c_str(), "w"));
    }
    ~ListingFromDiskFiles() override { slow_clock = nullptr; }
    // Converts the data in memory to SITE.DBA; true when all its pages were written.
    bool convert() {
        terminal.type(KEY_ENTER).type(F2).type_text("SITE\r25\r").type(F8);
        disk_file_management(console, forms, image, files);
        std::ifstream in(dir.path() / "SITE.DBA", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::count(text.begin(), text.end(), '\n') == 20 * 25;
    }

    static constexpr std::array kListing = {ListedScreen{twenty_pages, twenty}};
    FormState forms;
    SystemDataImage image;
    DiskFiles files;
};

TEST_F(ListingFromDiskFiles, AQuickListingShowsNoBar) {
    EXPECT_TRUE(convert());
    EXPECT_FALSE(terminal.showed(20, kScale));
}

TEST_F(ListingFromDiskFiles, ASlowListingShowsTheBarFillingUp) {
    slow_clock = &clock;
    EXPECT_TRUE(convert());
    EXPECT_TRUE(terminal.showed(20, kScale));
    EXPECT_TRUE(terminal.showed(21, std::string(31, '\xDB')));
}

}  // namespace
}  // namespace e7700
