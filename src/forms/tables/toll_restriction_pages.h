// SPDX-License-Identifier: MIT
// What TRS Deny and TRS Exception share: the dialled-number codes of toll restriction levels
// 2-6, one column per level and one row per entry. The headings "LOC" (14) and "LVL2" to
// "LVL6" (20, 30, 40, 50, 60) stand on row 3, the entry numbers "%02d" at column 14 (written by
// the screen modules) and a code of each level at columns 19, 29, 39, 49 and 59, from row 4
// down.
#pragma once

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/tables/field_builders.h"

namespace e7700::toll_restriction_layout {

inline constexpr int levels = 5;  // LVL2-LVL6, one field each in a row
inline constexpr int fields_per_line = levels;
inline constexpr int first_level = 2;
inline constexpr int first_row = 4;
inline constexpr int number_column = 14;  // "%02d" entry numbers
inline constexpr int code_width = 7;
inline constexpr int cell_stride = 8;

inline constexpr int first_code_column = 19;
inline constexpr int level_step = 10;

// The grid of a table of `lines` entries on screen `number`.
constexpr ScreenShape shape(int number, int lines) {
    return {.number = number,
            .key_set = key_set_id::form,
            .cell_stride = cell_stride,
            .lines = lines,
            .fields_per_line = fields_per_line};
}

// The fields of `Lines` entries, each a code of every level (help item 1 of the screen).
template <int Lines>
constexpr auto fields(int screen) {
    std::array<FieldDef, fields_per_line> line{};
    for (int level = 0; level < levels; ++level)
        line[static_cast<std::size_t>(level)] =
            field::bracketed(first_code_column + level_step * level, first_row, code_width,
                             charset::toll_digits, prompt::numeric, {screen, 1});
    return grid_fields<Lines, fields_per_line>(line, 1);
}

constexpr auto items(std::string_view title) {
    return std::array{
        item::text(1, 1, title),   item::text(14, 3, "LOC"),
        item::text(20, 3, "LVL2"), item::text(30, 3, "LVL3"),
        item::text(40, 3, "LVL4"), item::text(50, 3, "LVL5"),
        item::text(60, 3, "LVL6"), item::fields(),
    };
}

}  // namespace e7700::toll_restriction_layout
