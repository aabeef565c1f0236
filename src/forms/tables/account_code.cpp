// SPDX-License-Identifier: MIT
// Account Code/Special Carrier layout: the headings "LOC  Account Code" (18) and "LOC  Special
// Carrier" (45) on row 3; per row the LOC numbers "%02d" at columns 19 and 46 (written by the
// screen module), the account code at 24 and the special carrier at 51. Help page 18: item 1
// the account codes, 2 the special carriers.
#include "forms/tables/account_code.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = account_code_layout;

constexpr std::array<FieldDef, layout::fields_per_line> kLine = {
    field::bracketed(24, layout::first_row, layout::account_width, charset::digits, prompt::numeric,
                     {screen_number::account_code, 1}),
    field::bracketed(51, layout::first_row, layout::carrier_width, charset::feature_number,
                     prompt::numeric, {screen_number::account_code, 2}),
};

constexpr auto kFields = grid_fields<layout::lines, layout::fields_per_line>(kLine, 1);
static_assert(kFields.size() == 40);

constexpr std::array kItems = {
    item::text(1, 1, "Account Code/Special Carrier"),
    item::text(18, 3, "LOC  Account Code"),
    item::text(45, 3, "LOC  Special Carrier"),
    item::fields(),
};

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef account_code_screen = field::screen(account_code_shape, kItems, kFields);

}  // namespace e7700
