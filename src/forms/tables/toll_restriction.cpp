// SPDX-License-Identifier: MIT
// TRS Deny and TRS Exception layout: the headings "LOC" (14) and "LVL2" to "LVL6" (20, 30, 40,
// 50, 60) on row 3, the entry numbers "%02d" at column 14 (written by the screen module) and a
// code of each level at columns 19, 29, 39, 49 and 59, from row 4 down (20 rows of deny codes,
// 5 of exception codes). Help: page 25 item 1, page 26 item 1.
#include "forms/tables/toll_restriction.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = toll_restriction_layout;

constexpr int kFirstColumn = 19;
constexpr int kLevelStep = 10;

constexpr std::array<FieldDef, layout::fields_per_line> line_of(int screen) {
    std::array<FieldDef, layout::fields_per_line> line{};
    for (int level = 0; level < layout::levels; ++level)
        line[static_cast<std::size_t>(level)] = field::bracketed(
            kFirstColumn + kLevelStep * level, layout::first_row, layout::code_width,
            charset::toll_digits, prompt::numeric, {screen, 1});
    return line;
}

constexpr auto kDenyFields =
    grid_fields<layout::deny_lines, layout::fields_per_line>(line_of(screen_number::trs_deny), 1);
constexpr auto kExceptionFields = grid_fields<layout::exception_lines, layout::fields_per_line>(
    line_of(screen_number::trs_exception), 1);

constexpr auto items_of(std::string_view title) {
    return std::array{
        item::text(1, 1, title),   item::text(14, 3, "LOC"),
        item::text(20, 3, "LVL2"), item::text(30, 3, "LVL3"),
        item::text(40, 3, "LVL4"), item::text(50, 3, "LVL5"),
        item::text(60, 3, "LVL6"), item::fields(),
    };
}

constexpr auto kDenyItems = items_of("TRS Deny");
constexpr auto kExceptionItems = items_of("TRS Exception");

}  // namespace

// The cells start empty: the screens are filled before they are shown.
constexpr ScreenDef trs_deny_screen = field::screen(trs_deny_shape, kDenyItems, kDenyFields);

constexpr ScreenDef trs_exception_screen =
    field::screen(trs_exception_shape, kExceptionItems, kExceptionFields);

}  // namespace e7700
