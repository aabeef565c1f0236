// SPDX-License-Identifier: MIT
// Caller ID layout: the headings on row 7 ("Entry" at column 10, the code's at 23, the name's
// at 43), the entry numbers "%3d" at column 10 of rows 8-17 (written by the screen module),
// and per row the code (11 digits) at 23 and the name (15 characters) at 43. Help page 36:
// item 1 the code, 2 the name.
#include "forms/tables/caller_id.h"

#include <array>

#include "forms/grid.h"
#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = caller_id_layout;

constexpr field::Help help(int item) {
    return {screen_number::caller_id, item};
}

constexpr std::array<FieldDef, layout::fields_per_line> kLine = {
    field::bracketed(23, layout::first_row, layout::code_width, charset::digits, prompt::numeric,
                     help(1)),
    field::bracketed(43, layout::first_row, layout::name_width, charset::comment,
                     prompt::alphanumeric, help(2)),
};

constexpr auto kFields = grid_fields<layout::lines, layout::fields_per_line>(kLine, 1);

constexpr std::array kItems = {
    item::text(1, 1, "Caller ID"),
    item::text(10, 7, "Entry"),
    item::text(23, 7, "Caller ID Code"),
    item::text(43, 7, "Caller ID Name"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef caller_id_screen = field::screen(caller_id_shape, kItems, kFields);

}  // namespace e7700
