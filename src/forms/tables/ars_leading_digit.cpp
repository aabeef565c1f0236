// SPDX-License-Identifier: MIT
// ARS Leading Digit layout: "Routing Plan No. " at column 1 of rows 4 and 14 (the plan's digit
// at 17 is written by the screen module), each plan's entries eight to a row at columns 3,
// 13, ... 73 of rows 5-11 and 15-21. Help page 30, item 1.
#include "forms/tables/ars_leading_digit.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace leading = ars_leading_layout;

constexpr auto kLeadingFields = [] {
    std::array<FieldDef, leading::lines * leading::fields_per_line> f{};
    constexpr int kFirstEntryRow[] = {5, 15};
    for (int h = 0; h < leading::plans_per_page; ++h)
        for (int e = 0; e < leading::fields_per_plan; ++e)
            f[static_cast<std::size_t>(ars_leading_field(h, e))] =
                e < leading::entries
                    ? field::bracketed(3 + 10 * (e % leading::fields_per_line),
                                       kFirstEntryRow[h] + e / leading::fields_per_line,
                                       leading::code_width, charset::toll_digits, prompt::numeric,
                                       field::Help{screen_number::ars_leading_digit, 1})
                    : field::placeholder();
    return f;
}();

constexpr std::array kLeadingItems = {
    item::text(1, 1, "ARS Leading Digit"),
    item::text(1, leading::first_plan_row, "Routing Plan No. "),
    item::text(1, leading::second_plan_row, "Routing Plan No. "),
    item::fields(),
};

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef ars_leading_digit_screen =
    field::screen(ars_leading_shape, kLeadingItems, kLeadingFields);

}  // namespace e7700
