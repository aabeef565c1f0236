// SPDX-License-Identifier: MIT
// Station Setting 3 layout: outgoing permission by day for CO lines 1-12 (18-29) and 13-24
// (31-42), by night (45-56, 58-69). Help page 8, item 1.
#include "forms/tables/station_setting_3.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = station_layout;

// CO lines 1-12 and 13-24 stand in two blocks with a blank column between them.
constexpr int line_column(int first_column, int line) {
    return first_column + line + (line >= 12 ? 1 : 0);
}

constexpr std::array<FieldDef, station_3_layout::fields_per_line> row(int r, bool) {
    std::array<FieldDef, station_3_layout::fields_per_line> fields{};
    constexpr field::Help help{screen_number::station_setting_3, 1};
    for (int line = 0; line < station_3_layout::co_lines; ++line) {
        fields[static_cast<std::size_t>(line)] =
            field::selecting(line_column(18, line), r, options::no_yes, help);
        fields[static_cast<std::size_t>(station_3_layout::co_lines + line)] =
            field::selecting(line_column(45, line), r, options::no_yes, help);
    }
    return fields;
}

constexpr auto kFields = layout::jack_grid<station_3_layout::fields_per_line>(row);
static_assert(kFields.size() == 768);

constexpr auto kInitialCells =
    layout::initial_cells<kFields.size(), station_3_layout::fields_per_line>(
        [](std::size_t, bool) { return std::string_view("0"); });

constexpr std::array kItems = {
    item::text(1, 1, "Station Setting 3"),
    item::text(12, 3, "Jack"),
    item::text(40, 3, "CO line OG"),
    item::text(29, 4, "Day"),
    item::text(55, 4, "Night"),
    item::text(18, 5, "000000000111 111111122222  000000000111 111111122222"),
    item::text(18, 6, "123456789012 345678901234  123456789012 345678901234"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef station_setting_3_screen =
    field::screen(station_setting_3_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
