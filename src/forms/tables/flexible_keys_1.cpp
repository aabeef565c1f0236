// SPDX-License-Identifier: MIT
// Flexible Keys 1 layout: the CO keys at columns 25 (CO01-CO12) and 50 (CO13-CO24) of rows
// 8-19, all kinds (type 6), help page 9 item 1. The jack's "%02d" at column 10 of row 3 is
// written by the screen module.
#include "forms/tables/flexible_keys_1.h"

#include <array>
#include <string_view>

#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

using std::string_view_literals::operator""sv;

namespace layout = flexible_keys_1_layout;

constexpr field::Help kHelp{screen_number::flexible_keys_1, 1};

constexpr std::array kLeftLabels = {
    "CO01"sv,       "CO02"sv,       "CO03"sv,       "CO04"sv,       "CO05(DSS1)"sv, "CO06(DSS2)"sv,
    "CO07(DSS3)"sv, "CO08(DSS4)"sv, "CO09(DSS5)"sv, "CO10(DSS6)"sv, "CO11(DSS7)"sv, "CO12(DSS8)"sv,
};
constexpr std::array kRightLabels = {
    "CO13"sv, "CO14"sv, "CO15"sv, "CO16"sv, "CO17"sv, "CO18"sv,
    "CO19"sv, "CO20"sv, "CO21"sv, "CO22"sv, "CO23"sv, "CO24"sv,
};

constexpr auto kItems = [] {
    std::array<ScreenItem, 2 + 2 * layout::lines + 1> items{};
    std::size_t next = 0;
    items[next++] = item::text(1, 1, "Flexible Keys 1");
    items[next++] = item::text(1, kObjectNumberRow, "Jack No.   ");
    for (int r = 0; r < layout::lines; ++r) {
        items[next++] = item::text(14, layout::first_row + r, kLeftLabels[std::size_t(r)]);
        items[next++] = item::text(45, layout::first_row + r, kRightLabels[std::size_t(r)]);
    }
    items[next] = item::fields();
    return items;
}();

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> fields{};
    for (int r = 0; r < layout::lines; ++r) {
        const int row = layout::first_row + r;
        fields[std::size_t(2 * r)] = key_pages::key(FieldType::flexible_key, 25, row, kHelp);
        fields[std::size_t(2 * r + 1)] = key_pages::key(FieldType::flexible_key, 50, row, kHelp);
    }
    return fields;
}();

constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    cells.fill(key_pages::kNoKey);
    return cells;
}();

}  // namespace

constexpr ScreenDef flexible_keys_1_screen =
    field::screen(flexible_keys_1_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
