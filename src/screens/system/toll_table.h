// SPDX-License-Identifier: MIT
// The page of a toll restriction table (TRS Deny, TRS Exception): one row per entry, one
// column per level 2-6, each cell a toll code entry of two words. Entry n of level L stands at
// offset + 4 (n - 1) + 4 lines (L - 2): the levels' tables follow one another.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "forms/tables/toll_restriction_pages.h"
#include "screens/column_bindings.h"
#include "screens/screen_module.h"

namespace e7700::toll_table {

namespace layout = toll_restriction_layout;

inline constexpr std::size_t kEntryBytes = 4;

// The five levels of a row; the row is the entry (the line of the bindings).
template <int Lines, std::size_t Offset>
inline constexpr auto kLevels = [] {
    std::array<ColumnBinding, layout::levels> levels{};
    for (int l = 0; l < layout::levels; ++l)
        levels[static_cast<std::size_t>(l)] = bind::text(
            l, at_offset(Offset + kEntryBytes * Lines * static_cast<std::size_t>(l), kEntryBytes),
            text_codec::toll_code);
    return levels;
}();

inline BoundRow row_of(TextCells& cells, int row, Unit unit) {
    return {cells, static_cast<std::size_t>(row * layout::fields_per_line), row, unit};
}

template <int Lines, std::size_t Offset>
void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < Lines; ++r)
        fill_row(kLevels<Lines, Offset>, image, row_of(cells, r, page.unit));
}

template <int Lines, std::size_t Offset>
void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < Lines; ++r)
        store_row(kLevels<Lines, Offset>, image, row_of(cells, r, page.unit));
}

// The entry numbers "%02d" from 1 beside the rows.
template <int Lines>
inline constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, Lines, Lines, layout::number_column, layout::first_row, RowNumberFormat::two_digits},
}};

// Entry n of a level: LOC n, by the level's heading ("LVL2").
template <int Lines>
inline constexpr auto kFieldNames = [] {
    std::array<NamePart, layout::levels> levels{};
    for (int l = 0; l < layout::levels; ++l)
        levels[static_cast<std::size_t>(l)] = name::numbered("LVL", l + 2, NameNumber::joined);
    return name::numbered_lines<Lines>(name::numbered("LOC", 1), levels);
}();

// The module of a table of `Lines` entries. The steps are the module's own functions calling
// fill_page and store_page above (the compiler cannot check a template's address in the
// descriptor).
template <int Lines>
consteval ScreenModule module(const ScreenDef& screen, ScreenShape shape, ScreenBlocks blocks,
                              FillPage fill, StorePage store) {
    return screen_module({
        .screen = screen,
        .shape = shape,
        .blocks = blocks,
        .numbering = kNumbering<Lines>,
        .fill_page = fill,
        .store_page = store,
        .field_names = kFieldNames<Lines>,
    });
}

}  // namespace e7700::toll_table
