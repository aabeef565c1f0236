// SPDX-License-Identifier: MIT
// What Station Setting 1, 2 and 3 share: eight jacks a page, two rows each (the DPT port on
// rows 7, 9, ... 21, its XDP port on the row below), the jack labels "%02d-%1d" beside them
// (written by the screen modules), a grid of 16 rows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "forms/grid.h"
#include "forms/key_sets.h"
#include "forms/screen_def.h"

namespace e7700 {

namespace station_layout {
inline constexpr int jacks_per_page = 8;
inline constexpr int rows_per_jack = 2;  // DPT, XDP
inline constexpr int lines = jacks_per_page * rows_per_jack;
inline constexpr int first_row = 7;
inline constexpr int dpt_row = first_row;
inline constexpr int xdp_row = first_row + 1;

// The fields of one jack (its DPT row, then its XDP row), repeated for the eight jacks.
template <std::size_t PerRow, typename Row>
constexpr auto jack_grid(Row row) {
    std::array<FieldDef, 2 * PerRow> jack{};
    const auto dpt = row(dpt_row, false);
    const auto xdp = row(xdp_row, true);
    for (std::size_t i = 0; i < PerRow; ++i) {
        jack[i] = dpt[i];
        jack[PerRow + i] = xdp[i];
    }
    return grid_fields<jacks_per_page, 2 * PerRow>(jack, rows_per_jack);
}

// Cells by row and column, every row alike except where `xdp_row` says otherwise.
template <std::size_t Fields, std::size_t PerRow, typename Cell>
constexpr auto initial_cells(Cell cell) {
    std::array<std::string_view, Fields> cells{};
    for (std::size_t i = 0; i < Fields; ++i) {
        const std::size_t row = i / PerRow;
        cells[i] = cell(i % PerRow, row % rows_per_jack == 1);
    }
    return cells;
}

}  // namespace station_layout

// The grid of a station screen: 16 rows of a page, `fields_per_line` fields a row.
constexpr ScreenShape station_shape(int number, int fields_per_line, int cell_stride) {
    return {.number = number,
            .key_set = key_set_id::paged_form,
            .cell_stride = cell_stride,
            .lines = station_layout::lines,
            .fields_per_line = fields_per_line};
}

}  // namespace e7700
