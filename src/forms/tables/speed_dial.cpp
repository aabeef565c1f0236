// SPDX-License-Identifier: MIT
// Speed Dial layout: the headings "SPDN" (19), "Name" (27) and "Number" (46) on row 3; per row
// the entry number "%02d" at column 20 (written by the screen module), the name at 25 and the
// number at 38. Help page 15: item 1 the name, 2 the number.
#include "forms/tables/speed_dial.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = speed_dial_layout;

constexpr std::array<FieldDef, layout::fields_per_line> kLine = {
    field::bracketed(25, layout::first_row, layout::name_width, charset::comment,
                     prompt::alphanumeric, {screen_number::speed_dial, 1}),
    field::bracketed(38, layout::first_row, layout::number_width, charset::dial_with_marks,
                     prompt::numeric, {screen_number::speed_dial, 2}),
};

constexpr auto kFields = grid_fields<layout::lines, layout::fields_per_line>(kLine, 1);
static_assert(kFields.size() == 40);

constexpr std::array kItems = {
    item::text(1, 1, "Speed Dial"),
    item::text(19, 3, "SPDN"),
    item::text(27, 3, "Name"),
    item::text(46, 3, "Number"),
    item::fields(),
};

}  // namespace

// The cells start empty: every page is filled before it is shown.
constexpr ScreenDef speed_dial_screen = field::screen(speed_dial_shape, kItems, kFields);

}  // namespace e7700
