// SPDX-License-Identifier: MIT
// Station Setting 3: one cell per CO line and mode, bound to the bits of the port's two line
// masks, and the COPY of all 48 jack by jack.
#include "screens/line_station/station_setting_3.h"

#include <array>

#include "forms/tables/station_setting_3.h"
#include "screens/column_bindings.h"
#include "screens/line_station/station_rows.h"
#include "screens/row_cells.h"

namespace e7700 {
namespace {

using namespace station_rows;
namespace layout = station_3_layout;

constexpr int kDayBlock = 0x51;  // record e: CO lines 1-24 the port may seize by day
constexpr int kNightBlock = 0x52;

// Column l (CO line l + 1 by day) and 24 + l (by night): bit l of the port's record.
constexpr auto kColumns = [] {
    std::array<ColumnBinding, layout::fields_per_line> columns{};
    for (int line = 0; line < layout::co_lines; ++line) {
        columns[static_cast<std::size_t>(line)] =
            bind::set_bit(line, record_of_line(kDayBlock), line);
        columns[static_cast<std::size_t>(layout::co_lines + line)] =
            bind::set_bit(layout::co_lines + line, record_of_line(kNightBlock), line);
    }
    return columns;
}();

BoundRow bound(TextCells& cells, int row, std::size_t port) {
    return {cells, static_cast<std::size_t>(row * layout::fields_per_line), static_cast<int>(port),
            unit_of_port(port)};
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < station_layout::lines; ++r)
        fill_row(kColumns, image, bound(cells, r, port_of_row(page.page, r)));
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < station_layout::lines; ++r)
        store_row(kColumns, image, bound(cells, r, port_of_row(page.page, r)));
}

// The first two rows serve as the copy buffer (their texts come back afterwards).
void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    const KeptCells keep(cells, 0, station_layout::rows_per_jack * layout::fields_per_line);
    for (int port = 0; port < station_layout::rows_per_jack; ++port)
        fill_row(kColumns, image, bound(cells, port, port_of_jack(copy.source, port)));
    for_each_target_port(copy.first, copy.last, [&](int port, std::size_t target) {
        store_row(kColumns, image, bound(cells, port, target));
    });
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, station_layout::jacks_per_page, station_layout::jacks_per_page, layout::label_column,
     station_layout::first_row, RowNumberFormat::digit_pairs},
}};

// The columns: "CO line OG Day" by CO line 1-24, then "CO line OG Night".
constexpr auto kColumnNames = [] {
    std::array<NamePart, layout::fields_per_line> columns{};
    for (int f = 0; f < layout::fields_per_line; ++f)
        columns[static_cast<std::size_t>(f)] = name::numbered(
            f < layout::co_lines ? "CO line OG Day" : "CO line OG Night", f % layout::co_lines + 1);
    return columns;
}();
constexpr auto kFieldNames =
    name::numbered_lines<station_layout::lines>(kFirstRowPort, kColumnNames);

}  // namespace

constexpr BlockId kBlocks[] = {0x51, 0x52};

constexpr ScreenModule station_setting_3_module = screen_module({
    .screen = station_setting_3_screen,
    .shape = station_setting_3_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .pages = 8,
    .units = UnitScope::covered_halves,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .copy = {.lines = copy_lines, .range = copy_range::jacks, .mark = CopyMark::row_pair},
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
