// SPDX-License-Identifier: MIT
// Day/Night layout: "Mode=>" at column 28 of row 8 with the mode at 34; "Day" (34) and "Night"
// (44) over rows 11-17, where the day names stand at column 28 and the day and night start
// times at columns 33 and 43. Help page 13: item 1 the mode, 2 the times.
#include "forms/tables/day_night.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = day_night_layout;

constexpr int kFirstDayRow = 11;
constexpr field::Help kModeHelp{screen_number::day_night, 1};
constexpr field::Help kTimeHelp{screen_number::day_night, 2};

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> f{};
    f[layout::mode_field] = field::selecting(34, 8, options::manual_auto, kModeHelp);
    f[layout::mode_field + 1] = field::placeholder();
    for (int day = 0; day < 7; ++day) {
        const auto at = static_cast<std::size_t>(layout::first_time_field + 2 * day);
        f[at] = field::time_of_day(33, kFirstDayRow + day, options::disable_time, kTimeHelp);
        f[at + 1] = field::time_of_day(43, kFirstDayRow + day, options::disable_time, kTimeHelp);
    }
    return f;
}();

constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    cells[layout::mode_field] = "0";
    for (int i = 0; i < layout::time_fields; ++i)
        cells[static_cast<std::size_t>(layout::first_time_field + i)] = "0/12:00/0";
    return cells;
}();

constexpr std::array kItems = {
    item::text(1, 1, "Day/Night"), item::text(28, 8, "Mode=>"), item::text(34, 10, "Day"),
    item::text(44, 10, "Night"),   item::text(28, 11, "SUN"),   item::text(28, 12, "MON"),
    item::text(28, 13, "TUE"),     item::text(28, 14, "WED"),   item::text(28, 15, "THU"),
    item::text(28, 16, "FRI"),     item::text(28, 17, "SAT"),   item::fields(),
};

}  // namespace

constexpr ScreenDef day_night_screen =
    field::screen(day_night_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
