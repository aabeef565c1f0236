// How diff and show name a field: the object of its line from the module's numbering, its
// column's heading; and every registered module names its lines and columns.
#include <gtest/gtest.h>

#include <array>

#include "cli/screen_fields.h"
#include "screens/registry.h"

namespace e7700::ctl {
namespace {

constexpr std::array<ScreenItem, 1> kItems = {item::text(1, 1, "Test Screen")};
constexpr ScreenDef kScreen = {.number = 60, .items = kItems};

constexpr std::array<PageNumbering, 1> kPerLine = {
    {{1, 12, 12, 16, 9, RowNumberFormat::two_digits}}};
constexpr std::array<PageNumbering, 1> kPairs = {{{1, 8, 8, 15, 7, RowNumberFormat::digit_pairs}}};
constexpr std::array<PageNumbering, 1> kPerPage = {{{1, 1, 1, 10, 3, RowNumberFormat::two_digits}}};

ScreenModule module(std::span<const PageNumbering> numbering, int lines, int pages,
                    std::string_view line_name) {
    return ScreenModule{.screen = kScreen,
                        .shape = {.number = 3,
                                  .key_set = 2,
                                  .cell_stride = 2,
                                  .lines = lines,
                                  .fields_per_line = 2},
                        .blocks = ProgrammingScreen::co_line_setting,
                        .pages = pages,
                        .numbering = numbering,
                        .line_name = line_name};
}

TEST(ObjectName, FollowsTheModulesRowNumbers) {
    const ScreenModule per_line = module(kPerLine, 12, 2, "CO line");
    const ScreenModule pairs = module(kPairs, 16, 8, "jack");
    const ScreenModule per_page = module(kPerPage, 12, 64, "jack");
    const ScreenModule plain = module({}, 15, 1, "timer");
    const ScreenModule paged = module({}, 5, 4, "");
    const struct {
        const ScreenModule& m;
        int page, line;
        const char* name;
    } cases[] = {
        {per_line, 1, 6, "CO line 19"}, {pairs, 0, 0, "jack 01-1"},
        {pairs, 4, 9, "jack 37-2"},     {per_page, 4, 2, "jack 05, line 3"},
        {plain, 0, 2, "timer 3"},       {paged, 3, 0, "page 4, line 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(object_name({&c.m, c.page, c.line, 0}), c.name);
    EXPECT_EQ(column_heading({&plain, 0, 0, 1}), "field 2") << "a module without headings";
}

TEST(RegisteredModules, NameTheirLinesAndEveryColumn) {
    for (const ScreenModule* m : screen_modules()) {
        SCOPED_TRACE(m->screen.number);
        EXPECT_FALSE(screen_title(*m).empty());
        EXPECT_FALSE(m->line_name.empty());
        EXPECT_EQ(m->column_headings.size(), static_cast<std::size_t>(m->shape.fields_per_line));
        EXPECT_EQ(find_module(screen_title(*m)), m);
    }
}

}  // namespace
}  // namespace e7700::ctl
