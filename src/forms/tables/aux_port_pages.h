// SPDX-License-Identifier: MIT
// What the three screens of the Aux. Ports menu (Music & Paging, Administration & SMDR & MODEM,
// DISA) share: each is a grid of two fields a line; a line that holds one setting has a hidden
// field beside it.
#pragma once

#include <array>

#include "forms/screen_def.h"
#include "forms/tables/field_builders.h"

namespace e7700::aux_ports_layout {

inline constexpr int fields_per_line = 2;
inline constexpr int cell_stride = 5;
inline constexpr int number_width = 4;  // floating extension numbers, DISA user codes

template <int Screen>
constexpr field::Help help(int item) {
    return {Screen, item};
}

// A floating extension number inside the "EXT[    ]" of the layout.
template <int Screen>
constexpr FieldDef floating_number(int column, int row, int help_item) {
    return field::bracketed(column, row, number_width, charset::digits, prompt::numeric,
                            help<Screen>(help_item));
}

// A grid of `Lines` lines of two fields, all hidden until the table sets them.
template <int Lines>
constexpr std::array<FieldDef, Lines * fields_per_line> hidden_grid() {
    std::array<FieldDef, Lines * fields_per_line> f{};
    for (FieldDef& d : f) d = field::placeholder();
    return f;
}

}  // namespace e7700::aux_ports_layout
