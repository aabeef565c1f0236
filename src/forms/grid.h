// SPDX-License-Identifier: MIT
// Builders for regular screen tables: the fields of a grid of lines made from the fields of
// one line, each line moved on by a fixed step.
#pragma once

#include <array>
#include <cstddef>

#include "forms/screen_def.h"

namespace e7700 {

// `Lines` copies of `line`; line k stands k x row_step rows lower and k x column_step columns
// further right. Positions left at 0 (no entry or option text) stay 0.
template <std::size_t Lines, std::size_t PerLine>
constexpr std::array<FieldDef, Lines * PerLine> grid_fields(
    const std::array<FieldDef, PerLine>& line, int row_step, int column_step = 0) {
    std::array<FieldDef, Lines * PerLine> fields{};
    const auto moved = [](std::uint8_t at, int by) {
        return at == 0 ? at : static_cast<std::uint8_t>(at + by);
    };
    for (std::size_t k = 0; k < Lines; ++k) {
        const int down = static_cast<int>(k) * row_step;
        const int right = static_cast<int>(k) * column_step;
        for (std::size_t f = 0; f < PerLine; ++f) {
            FieldDef d = line[f];
            d.entry_row = moved(d.entry_row, down);
            d.option_row = moved(d.option_row, down);
            d.entry_column = moved(d.entry_column, right);
            d.option_column = moved(d.option_column, right);
            fields[k * PerLine + f] = d;
        }
    }
    return fields;
}

}  // namespace e7700
