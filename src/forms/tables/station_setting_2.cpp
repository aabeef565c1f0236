// SPDX-License-Identifier: MIT
// Station Setting 2 layout: COS (22), DIL 1:N day for trunk groups 1-8 (26-40) and night
// (43-57), Mailbox ID (61). Help page 7, items 1-3.
#include "forms/tables/station_setting_2.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = station_layout;

constexpr field::Help help(int item) {
    return {screen_number::station_setting_2, item};
}

constexpr std::array<FieldDef, station_2_layout::fields_per_line> row(int r, bool) {
    std::array<FieldDef, station_2_layout::fields_per_line> fields{};
    fields[0] = field::bracketed(22, r, 1, charset::one_to_eight, prompt::numeric, help(1));
    for (int t = 0; t < 8; ++t) {
        fields[static_cast<std::size_t>(1 + t)] =
            field::selecting(26 + 2 * t, r, options::station_class, help(2));  // Day
        fields[static_cast<std::size_t>(9 + t)] =
            field::selecting(43 + 2 * t, r, options::station_class, help(2));  // Night
    }
    fields[17] = field::bracketed(61, r, 16, charset::dial_with_pause, prompt::numeric, help(3));
    return fields;
}

constexpr auto kFields = layout::jack_grid<station_2_layout::fields_per_line>(row);
static_assert(kFields.size() == 288);

// Before any data is loaded: class of service 1, ringing disabled, no mailbox.
constexpr auto kInitialCells =
    layout::initial_cells<kFields.size(), station_2_layout::fields_per_line>(
        [](std::size_t c, bool) {
            if (c == static_cast<std::size_t>(Station2Column::cos)) return std::string_view("1");
            if (c == static_cast<std::size_t>(Station2Column::mailbox))
                return std::string_view("                ");
            return std::string_view("0");
        });

constexpr std::array kItems = {
    item::text(1, 1, "Station Setting 2"),
    item::text(15, 3, "Jack   C"),
    item::text(36, 3, "DIL 1:N"),
    item::text(63, 3, "Mailbox"),
    item::text(22, 4, "O"),
    item::text(30, 4, "Day"),
    item::text(47, 4, "Night"),
    item::text(66, 4, "ID"),
    item::text(22, 5, "S   1 2 3 4 5 6 7 8  1 2 3 4 5 6 7 8"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef station_setting_2_screen =
    field::screen(station_setting_2_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
