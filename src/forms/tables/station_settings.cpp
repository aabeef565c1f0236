// SPDX-License-Identifier: MIT
// Station Setting 1-3 layouts. Every page holds eight jacks of two rows (DPT on rows 7, 9, ...
// 21, XDP below it); the jack labels "%02d-%1d" are written by the screen modules.
//
// Station Setting 1: EXT (22), Name (30), XDP (43, DPT rows only; the XDP rows show "-"), EXG
// (47), doorphones day 1-4 (51-57) and night 1-4 (60-66). Help page 6, items 1-5.
// Station Setting 2: COS (22), DIL 1:N day for trunk groups 1-8 (26-40) and night (43-57),
// Mailbox ID (61). Help page 7, items 1-3.
// Station Setting 3: outgoing permission by day for CO lines 1-12 (18-29) and 13-24 (31-42),
// by night (45-56, 58-69). Help page 8, item 1.
#include "forms/tables/station_settings.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/key_sets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = station_layout;

constexpr int kDptRow = layout::first_row;
constexpr int kXdpRow = layout::first_row + 1;

// The fields of one jack (its DPT row, then its XDP row), repeated for the eight jacks.
template <std::size_t PerRow, typename Row>
constexpr auto jack_grid(Row row) {
    std::array<FieldDef, 2 * PerRow> jack{};
    const auto dpt = row(kDptRow, false);
    const auto xdp = row(kXdpRow, true);
    for (std::size_t i = 0; i < PerRow; ++i) {
        jack[i] = dpt[i];
        jack[PerRow + i] = xdp[i];
    }
    return grid_fields<layout::jacks_per_page, 2 * PerRow>(jack, layout::rows_per_jack);
}

// Cells by row and column, every row alike except where `xdp_row` says otherwise.
template <std::size_t Fields, std::size_t PerRow, typename Cell>
constexpr auto initial_cells(Cell cell) {
    std::array<std::string_view, Fields> cells{};
    for (std::size_t i = 0; i < Fields; ++i) {
        const std::size_t row = i / PerRow;
        cells[i] = cell(i % PerRow, row % layout::rows_per_jack == 1);
    }
    return cells;
}

// --- Station Setting 1 ---

namespace s1 {

constexpr field::Help help(int item) {
    return {screen_number::station_setting_1, item};
}

constexpr std::array<FieldDef, station_1_layout::fields_per_line> row(int r, bool xdp_row) {
    const auto yes_no = [r](int column, int item) {
        return field::selecting(column, r, options::no_yes, help(item));
    };
    return {
        field::bracketed(22, r, 4, charset::digits, prompt::numeric, help(1)),         // EXT
        field::bracketed(30, r, 10, charset::comment, prompt::alphanumeric, help(2)),  // Name
        xdp_row ? field::placeholder() : yes_no(43, 3),                                // XDP
        field::bracketed(47, r, 1, charset::one_to_eight, prompt::numeric, help(4)),   // EXG
        yes_no(51, 5),
        yes_no(53, 5),
        yes_no(55, 5),
        yes_no(57, 5),  // Doorphone Day 1-4
        yes_no(60, 5),
        yes_no(62, 5),
        yes_no(64, 5),
        yes_no(66, 5),  // Doorphone Night 1-4
    };
}

constexpr auto kFields = jack_grid<station_1_layout::fields_per_line>(row);
static_assert(kFields.size() == 192);

// Before any data is loaded: no number, no name, no XDP, extension group 1, no doorphone.
constexpr auto kInitialCells =
    initial_cells<kFields.size(), station_1_layout::fields_per_line>([](std::size_t c, bool xdp) {
        switch (static_cast<Station1Column>(c)) {
            case Station1Column::ext:
                return std::string_view("    ");
            case Station1Column::name:
                return std::string_view("");
            case Station1Column::xdp:
                return std::string_view(xdp ? "-" : "0");
            case Station1Column::exg:
                return std::string_view("1");
            default:
                return std::string_view("0");
        }
    });

constexpr auto kItems = [] {
    std::array<ScreenItem, 7 + layout::jacks_per_page + 1> items = {
        item::text(1, 1, "Station Setting 1"),
        item::text(15, 3, "Jack   EXT"),
        item::text(33, 3, "Name"),
        item::text(43, 3, "X   E"),
        item::text(55, 3, "Doorphone"),
        item::text(43, 4, "D   X     Day     Night"),
        item::text(43, 5, "P   G   1 2 3 4  1 2 3 4"),
    };
    for (int j = 0; j < layout::jacks_per_page; ++j)
        items[static_cast<std::size_t>(7 + j)] = item::text(43, kXdpRow + 2 * j, "-");
    items.back() = item::fields();
    return items;
}();

}  // namespace s1

// --- Station Setting 2 ---

namespace s2 {

constexpr field::Help help(int item) {
    return {screen_number::station_setting_2, item};
}

constexpr std::array<FieldDef, station_2_layout::fields_per_line> row(int r, bool) {
    std::array<FieldDef, station_2_layout::fields_per_line> fields{};
    fields[0] = field::bracketed(22, r, 1, charset::one_to_eight, prompt::numeric, help(1));
    for (int t = 0; t < 8; ++t) {
        fields[static_cast<std::size_t>(1 + t)] =
            field::selecting(26 + 2 * t, r, options::station_class, help(2));  // Day
        fields[static_cast<std::size_t>(9 + t)] =
            field::selecting(43 + 2 * t, r, options::station_class, help(2));  // Night
    }
    fields[17] = field::bracketed(61, r, 16, charset::dial_with_pause, prompt::numeric, help(3));
    return fields;
}

constexpr auto kFields = jack_grid<station_2_layout::fields_per_line>(row);
static_assert(kFields.size() == 288);

// Before any data is loaded: class of service 1, ringing disabled, no mailbox.
constexpr auto kInitialCells =
    initial_cells<kFields.size(), station_2_layout::fields_per_line>([](std::size_t c, bool) {
        if (c == static_cast<std::size_t>(Station2Column::cos)) return std::string_view("1");
        if (c == static_cast<std::size_t>(Station2Column::mailbox))
            return std::string_view("                ");
        return std::string_view("0");
    });

constexpr std::array kItems = {
    item::text(1, 1, "Station Setting 2"),
    item::text(15, 3, "Jack   C"),
    item::text(36, 3, "DIL 1:N"),
    item::text(63, 3, "Mailbox"),
    item::text(22, 4, "O"),
    item::text(30, 4, "Day"),
    item::text(47, 4, "Night"),
    item::text(66, 4, "ID"),
    item::text(22, 5, "S   1 2 3 4 5 6 7 8  1 2 3 4 5 6 7 8"),
    item::fields(),
};

}  // namespace s2

// --- Station Setting 3 ---

namespace s3 {

// CO lines 1-12 and 13-24 stand in two blocks with a blank column between them.
constexpr int line_column(int first_column, int line) {
    return first_column + line + (line >= 12 ? 1 : 0);
}

constexpr std::array<FieldDef, station_3_layout::fields_per_line> row(int r, bool) {
    std::array<FieldDef, station_3_layout::fields_per_line> fields{};
    constexpr field::Help help{screen_number::station_setting_3, 1};
    for (int line = 0; line < station_3_layout::co_lines; ++line) {
        fields[static_cast<std::size_t>(line)] =
            field::selecting(line_column(18, line), r, options::no_yes, help);
        fields[static_cast<std::size_t>(station_3_layout::co_lines + line)] =
            field::selecting(line_column(45, line), r, options::no_yes, help);
    }
    return fields;
}

constexpr auto kFields = jack_grid<station_3_layout::fields_per_line>(row);
static_assert(kFields.size() == 768);

constexpr auto kInitialCells = initial_cells<kFields.size(), station_3_layout::fields_per_line>(
    [](std::size_t, bool) { return std::string_view("0"); });

constexpr std::array kItems = {
    item::text(1, 1, "Station Setting 3"),
    item::text(12, 3, "Jack"),
    item::text(40, 3, "CO line OG"),
    item::text(29, 4, "Day"),
    item::text(55, 4, "Night"),
    item::text(18, 5, "000000000111 111111122222  000000000111 111111122222"),
    item::text(18, 6, "123456789012 345678901234  123456789012 345678901234"),
    item::fields(),
};

}  // namespace s3

}  // namespace

constexpr ScreenDef station_setting_1_screen =
    field::screen(station_setting_1_shape, s1::kItems, s1::kFields, s1::kInitialCells);
constexpr ScreenDef station_setting_2_screen =
    field::screen(station_setting_2_shape, s2::kItems, s2::kFields, s2::kInitialCells);
constexpr ScreenDef station_setting_3_screen =
    field::screen(station_setting_3_shape, s3::kItems, s3::kFields, s3::kInitialCells);

}  // namespace e7700
