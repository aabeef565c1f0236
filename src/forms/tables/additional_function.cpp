// SPDX-License-Identifier: MIT
// Additional Function layout: the FNC heading at column 14 of row 3, the line labels at column
// 14 of rows 4-23, and the sixteen "0"/"1" switches of a line under the units digits of the
// heading's numbers (columns 22, 25, ... 67). Help page 35: the item of a switch is its FNC
// number.
#include "forms/tables/additional_function.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = additional_function_layout;

constexpr int kFirstRow = 4;
constexpr int kFirstColumn = 22;
constexpr int kColumnStep = 3;

constexpr std::array<FieldDef, layout::fields_per_line> kLine = [] {
    std::array<FieldDef, layout::fields_per_line> line{};
    for (int k = 0; k < layout::fields_per_line; ++k)
        line[static_cast<std::size_t>(k)] =
            field::selecting(kFirstColumn + kColumnStep * k, kFirstRow, options::zero_one,
                             {screen_number::additional_function, layout::fields_per_line - k});
    return line;
}();

constexpr auto kFields = grid_fields<layout::lines, layout::fields_per_line>(kLine, 1);

constexpr std::array<std::string_view, layout::lines> kLabels = {
    "SYS1", "SYS2", "SYS3", "SYS4", "COS1", "COS2", "COS3", "COS4", "COS5", "COS6",
    "COS7", "COS8", "TRG1", "TRG2", "TRG3", "TRG4", "TRG5", "TRG6", "TRG7", "TRG8",
};

constexpr auto kItems = [] {
    std::array<ScreenItem, 2 + layout::lines + 1> items{};
    std::size_t n = 0;
    items[n++] = item::text(1, 1, "Additional Function");
    items[n++] = item::text(14, 3, "FNC    16 15 14 13 12 11 10  9  8  7  6  5  4  3  2  1");
    for (int line = 0; line < layout::lines; ++line)
        items[n++] = item::text(14, kFirstRow + line, kLabels[static_cast<std::size_t>(line)]);
    items[n++] = item::fields();
    return items;
}();

}  // namespace

constexpr ScreenDef additional_function_screen =
    field::screen(additional_function_shape, kItems, kFields);

}  // namespace e7700
