// SPDX-License-Identifier: MIT
// Flexible Keys 2 layout: PF keys (type 8) at column 12 of rows 4-15, names "[..........]" at
// column 43 of rows 4-13 (help page 10, items 1 and 2); the one-touch numbers
// "[................]" at columns 13, 38 and 63 of rows 18-21 (help item 1). The jack's "%02d"
// at column 10 of row 3 is written by the screen module.
#include "forms/tables/flexible_keys_2.h"

#include <array>
#include <string_view>

#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

using std::string_view_literals::operator""sv;

namespace layout = flexible_keys_2_layout;

constexpr field::Help help(int item) {
    return {screen_number::flexible_keys_2, item};
}

constexpr std::array kPfLabels = {
    "PF01(F1 )"sv, "PF02(F2 )"sv, "PF03(F3 )"sv, "PF04(F4 )"sv, "PF05(F5 )"sv, "PF06(F6 )"sv,
    "PF07(F7 )"sv, "PF08(F8 )"sv, "PF09(F9 )"sv, "PF10(F10)"sv, "PF11(F11)"sv, "PF12(F12)"sv,
};
constexpr std::array kNameLabels = {
    "Name(F1 )"sv, "Name(F2 )"sv, "Name(F3 )"sv, "Name(F4 )"sv, "Name(F5 )"sv,
    "Name(F6 )"sv, "Name(F7 )"sv, "Name(F8 )"sv, "Name(F9 )"sv, "Name(F10)"sv,
};
// By column: SPD0-SPD3 at column 7, SPD4-SPD7 at 32, SPD8, SPD9, P-DL at 57.
constexpr std::array kNumberLabels = {
    "SPD0"sv, "SPD1"sv, "SPD2"sv, "SPD3"sv, "SPD4"sv, "SPD5"sv,
    "SPD6"sv, "SPD7"sv, "SPD8"sv, "SPD9"sv, "P-DL"sv,
};
constexpr std::array kNumberColumns = {13, 38, 63};  // entries; labels stand 6 to the left

constexpr auto kItems = [] {
    std::array<ScreenItem, 3 + layout::pf_keys + layout::names + layout::one_touch_numbers + 1>
        items{};
    std::size_t next = 0;
    items[next++] = item::text(1, 1, "Flexible Keys 2");
    items[next++] = item::text(1, kObjectNumberRow, "Jack No.   -1");
    for (int k = 0; k < layout::pf_keys; ++k)
        items[next++] = item::text(2, layout::first_key_row + k, kPfLabels[std::size_t(k)]);
    for (int n = 0; n < layout::names; ++n)
        items[next++] = item::text(32, layout::first_key_row + n, kNameLabels[std::size_t(n)]);
    items[next++] = item::text(1, layout::second_port_row, "Jack No.   -2");
    for (int n = 0; n < layout::one_touch_numbers; ++n) {
        const int column = n < 8 ? n / 4 : 2;
        const int line = n < 8 ? n % 4 : n - 8;
        items[next++] = item::text(kNumberColumns[std::size_t(column)] - 6,
                                   layout::first_number_row + line, kNumberLabels[std::size_t(n)]);
    }
    items[next] = item::fields();
    return items;
}();

constexpr FieldDef one_touch_number(int column, int row) {
    return field::bracketed(column, row, 16, charset::dial_with_marks, prompt::numeric, help(1));
}

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = field::placeholder();
    for (int k = 1; k <= layout::pf_keys; ++k)
        fields[std::size_t(pf_key_field(k))] = key_pages::key(
            FieldType::flexible_key_more_restricted, 12, layout::first_key_row + k - 1, help(1));
    for (int n = 1; n <= layout::names; ++n)
        fields[std::size_t(key_name_field(n))] = field::bracketed(
            43, layout::first_key_row + n - 1, 10, charset::comment, prompt::alphanumeric, help(2));
    for (int n = 0; n < layout::one_touch_numbers; ++n) {
        const int field = one_touch_field(n);
        const int column = field % layout::fields_per_line;
        const int line = field / layout::fields_per_line - layout::pf_keys;
        fields[std::size_t(field)] =
            one_touch_number(kNumberColumns[std::size_t(column)], layout::first_number_row + line);
    }
    return fields;
}();

constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    for (int k = 1; k <= layout::pf_keys; ++k)
        cells[std::size_t(pf_key_field(k))] = key_pages::kNoKey;
    for (int n = 0; n < layout::one_touch_numbers; ++n)
        cells[std::size_t(one_touch_field(n))] = key_pages::kNoNumber;
    return cells;
}();

}  // namespace

constexpr ScreenDef flexible_keys_2_screen =
    field::screen(flexible_keys_2_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
