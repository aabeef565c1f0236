// SPDX-License-Identifier: MIT
// Station Setting 1 layout: EXT (22), Name (30), XDP (43, DPT rows only; the XDP rows show "-"),
// EXG (47), doorphones day 1-4 (51-57) and night 1-4 (60-66). Help page 6, items 1-5.
#include "forms/tables/station_setting_1.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = station_layout;

constexpr field::Help help(int item) {
    return {screen_number::station_setting_1, item};
}

constexpr std::array<FieldDef, station_1_layout::fields_per_line> row(int r, bool xdp_row) {
    const auto yes_no = [r](int column, int item) {
        return field::selecting(column, r, options::no_yes, help(item));
    };
    return {
        field::bracketed(22, r, 4, charset::digits, prompt::numeric, help(1)),         // EXT
        field::bracketed(30, r, 10, charset::comment, prompt::alphanumeric, help(2)),  // Name
        xdp_row ? field::placeholder() : yes_no(43, 3),                                // XDP
        field::bracketed(47, r, 1, charset::one_to_eight, prompt::numeric, help(4)),   // EXG
        yes_no(51, 5),
        yes_no(53, 5),
        yes_no(55, 5),
        yes_no(57, 5),  // Doorphone Day 1-4
        yes_no(60, 5),
        yes_no(62, 5),
        yes_no(64, 5),
        yes_no(66, 5),  // Doorphone Night 1-4
    };
}

constexpr auto kFields = layout::jack_grid<station_1_layout::fields_per_line>(row);
static_assert(kFields.size() == 192);

// Before any data is loaded: no number, no name, no XDP, extension group 1, no doorphone.
constexpr auto kInitialCells =
    layout::initial_cells<kFields.size(), station_1_layout::fields_per_line>(
        [](std::size_t c, bool xdp) {
            switch (static_cast<Station1Column>(c)) {
                case Station1Column::ext:
                    return std::string_view("    ");
                case Station1Column::name:
                    return std::string_view("");
                case Station1Column::xdp:
                    return std::string_view(xdp ? "-" : "0");
                case Station1Column::exg:
                    return std::string_view("1");
                default:
                    return std::string_view("0");
            }
        });

constexpr auto kItems = [] {
    std::array<ScreenItem, 7 + layout::jacks_per_page + 1> items = {
        item::text(1, 1, "Station Setting 1"),
        item::text(15, 3, "Jack   EXT"),
        item::text(33, 3, "Name"),
        item::text(43, 3, "X   E"),
        item::text(55, 3, "Doorphone"),
        item::text(43, 4, "D   X     Day     Night"),
        item::text(43, 5, "P   G   1 2 3 4  1 2 3 4"),
    };
    for (int j = 0; j < layout::jacks_per_page; ++j)
        items[static_cast<std::size_t>(7 + j)] = item::text(43, layout::xdp_row + 2 * j, "-");
    items.back() = item::fields();
    return items;
}();

}  // namespace

constexpr ScreenDef station_setting_1_screen =
    field::screen(station_setting_1_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
