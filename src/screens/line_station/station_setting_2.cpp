// SPDX-License-Identifier: MIT
// Station Setting 2: the bindings of its eighteen columns, the check of the class of service
// and of the room in the dial-number pool, and the COPY of class of service and ringing.
#include "screens/line_station/station_setting_2.h"

#include <array>

#include "forms/tables/station_setting_2.h"
#include "screens/column_bindings.h"
#include "screens/line_station/station_rows.h"
#include "screens/row_cells.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

using Column = Station2Column;
using namespace station_rows;
namespace layout = station_2_layout;

constexpr int kCosBlock = 0x45;     // record e: bits 0-2 class of service - 1, the rest kept
constexpr int kDilDayBlock = 0x46;  // record e: ring nibbles of trunk groups 1-8
constexpr int kDilNightBlock = 0x47;
constexpr int kMailboxBlock = 0x50;  // record e: pool reference of the mailbox ID
constexpr int kTrunkGroups = 8;

constexpr int col(Column c) {
    return static_cast<int>(c);
}

// Trunk group t's nibble: word t / 4 of the record, the first of each word in bits 12-15. A
// nibble of no ringing option shows blank and stays until an option is chosen.
constexpr ColumnBinding ringing(Column first, int block, int group) {
    return bind::option(col(first + group), record_of_line(block, group / 4), 0xF,
                        static_cast<unsigned>(12 - 4 * (group % 4)), {kRingCodes, kNoOption});
}

// What COPY takes from a port: class of service and ringing.
constexpr auto kCopiedColumns = [] {
    std::array<ColumnBinding, 1 + 2 * kTrunkGroups> columns{};
    columns[0] = bind::digit(col(Column::cos), record_of_line(kCosBlock), 0x7, 0, 1);
    for (int t = 0; t < kTrunkGroups; ++t) {
        columns[static_cast<std::size_t>(1 + t)] = ringing(Column::dil_day_1, kDilDayBlock, t);
        columns[static_cast<std::size_t>(1 + kTrunkGroups + t)] =
            ringing(Column::dil_night_1, kDilNightBlock, t);
    }
    return columns;
}();

// The mailbox ID: a record of the dial-number pool of the port's unit (the page's). Storing it
// gives the port's old record back first.
constexpr std::array kMailboxColumn = {
    bind::text(col(Column::mailbox), record_of_line(kMailboxBlock), text_codec::pool_number),
};

struct Row : RowCells<Column> {
    Row(TextCells& cells, int row) : RowCells(cells, row, layout::fields_per_line) {}
};

BoundRow bound(TextCells& cells, int row, std::size_t port) {
    return {cells, static_cast<std::size_t>(row * layout::fields_per_line), static_cast<int>(port),
            unit_of_port(port)};
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < station_layout::lines; ++r) {
        const BoundRow row = bound(cells, r, port_of_row(page.page, r));
        fill_row(kCopiedColumns, image, row);
        fill_row(kMailboxColumn, image, row);
    }
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < station_layout::lines; ++r) {
        const BoundRow row = bound(cells, r, port_of_row(page.page, r));
        store_row(kCopiedColumns, image, row);
        store_row(kMailboxColumn, image, row);
    }
}

// The mailbox IDs are stored into the scratch copy row by row as F7 will store them, so that
// a page whose new IDs need more records than the pool has left fails at the first ID that
// finds none (it would be lost otherwise).
CheckResult check_page(const SystemDataImage& /*image*/, SystemDataImage& scratch, TextCells& cells,
                       PageRef page) {
    for (int r = 0; r < station_layout::lines; ++r) {
        const Row row(cells, r);
        if (is_blank(row.text(Column::cos)))
            return refuse(station_2_field(r, Column::cos), Reason::class_of_service_range);
        const std::size_t port = port_of_row(page.page, r);
        store_row(kMailboxColumn, scratch, bound(cells, r, port));
        const std::uint16_t key =
            scratch.record_words(SystemDataImage::block(kMailboxBlock), port)[0];
        if (!is_blank(row.text(Column::mailbox)) && !holds_pool_record(key))
            return refuse(station_2_field(r, Column::mailbox), Reason::mailbox_pool_full);
    }
    return std::nullopt;
}

// The first two rows serve as the copy buffer for the source jack's DPT and XDP (a nibble of
// no option is copied as it is). Mailbox IDs are not copied: each names one port's voice mail
// box, and a copy would give several ports the same box.
void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    const KeptCells keep(cells, 0, station_layout::rows_per_jack * layout::fields_per_line);
    for (int port = 0; port < station_layout::rows_per_jack; ++port)
        fill_row(kCopiedColumns, image, bound(cells, port, port_of_jack(copy.source, port)));
    for_each_target_port(copy.first, copy.last, [&](int port, std::size_t target) {
        copy_row(kCopiedColumns, image, bound(cells, port, port_of_jack(copy.source, port)),
                 static_cast<int>(target));
    });
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, station_layout::jacks_per_page, station_layout::jacks_per_page, layout::label_column,
     station_layout::first_row, RowNumberFormat::digit_pairs},
}};

constexpr std::array<std::string_view, layout::fields_per_line> kColumnHeadings = {
    "COS",
    "DIL 1:N Day 1",
    "DIL 1:N Day 2",
    "DIL 1:N Day 3",
    "DIL 1:N Day 4",
    "DIL 1:N Day 5",
    "DIL 1:N Day 6",
    "DIL 1:N Day 7",
    "DIL 1:N Day 8",
    "DIL 1:N Night 1",
    "DIL 1:N Night 2",
    "DIL 1:N Night 3",
    "DIL 1:N Night 4",
    "DIL 1:N Night 5",
    "DIL 1:N Night 6",
    "DIL 1:N Night 7",
    "DIL 1:N Night 8",
    "Mailbox ID",
};
constexpr auto kFieldNames =
    name::numbered_lines<station_layout::lines>(kFirstRowPort, kColumnHeadings);

}  // namespace

constexpr BlockId kBlocks[] = {0x45, 0x46, 0x47, 0x50, 0xC3};

constexpr ScreenModule station_setting_2_module = screen_module({
    .screen = station_setting_2_screen,
    .shape = station_setting_2_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .pages = 8,
    .units = UnitScope::covered_halves,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_on_copy = check_page,
    .copy = {.lines = copy_lines, .range = copy_range::jacks, .mark = CopyMark::row_pair},
    .save_style = SaveStyle::on_exit,
    .field_names = kFieldNames,
});

}  // namespace e7700
