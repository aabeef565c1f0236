// SPDX-License-Identifier: MIT
// Class of Service layout: three heading rows over columns 4-75, the class numbers "%3d" at
// column 2 of rows 8-15 (written by the screen module), and per row the TRS levels day (7) and
// night (13), the six switches (18, 26, 34, 42, 50, 58) and the account code rule (67).
// Help page 14: item 1 the TRS levels, 2-8 the other columns in order.
#include "forms/tables/class_of_service.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = class_of_service_layout;

constexpr int kRow = layout::first_row;

constexpr field::Help help(int item) {
    return {screen_number::class_of_service, item};
}

constexpr FieldDef trs_level(int column) {
    return field::bracketed(column, kRow, 1, charset::one_to_eight, prompt::numeric, help(1));
}

constexpr FieldDef switch_at(int column, int help_item) {
    return field::selecting(column, kRow, options::disable_enable, help(help_item));
}

constexpr std::array<FieldDef, layout::fields_per_line> kLine = {
    trs_level(7),                                          // TRS-Level Day
    trs_level(13),                                         // TRS-Level Night
    switch_at(18, 2),                                      // Durat Limit
    switch_at(26, 3),                                      // TRNSF to CO
    switch_at(34, 4),                                      // Call FWD to CO
    switch_at(42, 5),                                      // Busy OVRID
    switch_at(50, 6),                                      // Busy OVRID Deny
    switch_at(58, 7),                                      // DND OVRID
    field::selecting(67, kRow, options::verify, help(8)),  // Account Code
};

constexpr auto kFields = grid_fields<layout::lines, layout::fields_per_line>(kLine, 1);
static_assert(kFields.size() == 72);

constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    for (int row = 0; row < layout::lines; ++row) {
        for (int column = 0; column < layout::fields_per_line; ++column)
            cells[static_cast<std::size_t>(row * layout::fields_per_line + column)] = "0";
        cells[static_cast<std::size_t>(cos_field(row, CosColumn::trs_day))] = "1";
        cells[static_cast<std::size_t>(cos_field(row, CosColumn::trs_night))] = "1";
    }
    return cells;
}();

constexpr std::array kItems = {
    item::text(1, 1, "Class of Service"),
    item::text(4, 4, "C TRS-Level   Durat    TRNSF   Call    Busy    Busy     DND      Account"),
    item::text(4, 5, "O"),
    item::text(18, 5, "Limit    to CO   FWD     OVRID   OVRID   OVRID      Code"),
    item::text(4, 6, "S Day  Night"),
    item::text(35, 6, "to CO"),
    item::text(51, 6, "Deny"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef class_of_service_screen =
    field::screen(class_of_service_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
