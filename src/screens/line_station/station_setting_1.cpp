// SPDX-License-Identifier: MIT
// Station Setting 1: the bindings of its twelve columns, the XDP column of a jack's two rows,
// the extension number check over the page's new numbers and all other ports, and the COPY of
// XDP, extension group and doorphones jack by jack.
#include "screens/line_station/station_setting_1.h"

#include <array>

#include "forms/tables/station_setting_1.h"
#include "screens/column_bindings.h"
#include "screens/line_station/station_rows.h"
#include "screens/number_checks.h"
#include "screens/row_cells.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

using Column = Station1Column;
using namespace station_rows;
namespace layout = station_1_layout;

constexpr int kExtNameBlock = 0x05;  // record e: 10 characters in swapped pairs
constexpr std::size_t kNameBytes = 10;
constexpr int kXdpBlock = 0x16;        // one bit a jack (0-63)
constexpr int kExtGroupBlock = 0x1C;   // record g: extension group g + 1, one bit a port
constexpr int kDoorDayBlock = 0x21;    // record d: doorphone d + 1 by day, one bit a port
constexpr int kDoorNightBlock = 0x22;  // the same by night
constexpr int kExtGroups = 8;

constexpr int col(Column c) {
    return static_cast<int>(c);
}

constexpr std::array kNumberAndName = {
    bind::text(col(Column::ext), record_of_line(kExtNumberBlock), text_codec::ext_number),
    // A zero byte ends the name; blanks after it are stored as zero bytes.
    bind::text(col(Column::name), record_of_line(kExtNameBlock),
               swapped_text(kNameBytes, ZeroBytes::end_text, TrailingBlanks::as_zero_bytes)),
};

// What COPY takes from a port besides XDP. A port in no group shows a blank EXG.
constexpr std::array kCopiedColumns = {
    bind::member(col(Column::exg), fixed_record(kExtGroupBlock, 0), kExtGroups),
    bind::set_bit(col(Column::door_day_1 + 0), fixed_record(kDoorDayBlock, 0)),
    bind::set_bit(col(Column::door_day_1 + 1), fixed_record(kDoorDayBlock, 1)),
    bind::set_bit(col(Column::door_day_1 + 2), fixed_record(kDoorDayBlock, 2)),
    bind::set_bit(col(Column::door_day_1 + 3), fixed_record(kDoorDayBlock, 3)),
    bind::set_bit(col(Column::door_night_1 + 0), fixed_record(kDoorNightBlock, 0)),
    bind::set_bit(col(Column::door_night_1 + 1), fixed_record(kDoorNightBlock, 1)),
    bind::set_bit(col(Column::door_night_1 + 2), fixed_record(kDoorNightBlock, 2)),
    bind::set_bit(col(Column::door_night_1 + 3), fixed_record(kDoorNightBlock, 3)),
};

struct Row : RowCells<Column> {
    Row(TextCells& cells, int row) : RowCells(cells, row, layout::fields_per_line) {}
};

// Row `row` of the page showing port `port`.
BoundRow bound(TextCells& cells, int row, std::size_t port) {
    return {cells, static_cast<std::size_t>(row * layout::fields_per_line), static_cast<int>(port),
            Unit::master};
}

std::size_t jack_index(std::size_t port) {
    return port / station_layout::rows_per_jack;
}

// XDP is the jack's: set on its DPT row, a "-" on its XDP row that is never stored.
void fill_xdp(const SystemDataImage& image, TextCells& cells, int row, std::size_t port,
              bool xdp_row) {
    const Row r(cells, row);
    if (xdp_row)
        r.set_text(Column::xdp, "-");
    else
        r.set_index(Column::xdp, has_member(image.block_words(SystemDataImage::block(kXdpBlock)),
                                            jack_index(port)));
}
void store_xdp(SystemDataImage& image, TextCells& cells, int row, std::size_t port, bool xdp_row) {
    if (xdp_row) return;
    set_member(image.block_words(SystemDataImage::block(kXdpBlock)), jack_index(port),
               Row(cells, row).index(Column::xdp) != 0);
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < station_layout::lines; ++r) {
        const std::size_t port = port_of_row(page.page, r);
        fill_row(kNumberAndName, image, bound(cells, r, port));
        fill_xdp(image, cells, r, port, is_xdp_row(r));
        fill_row(kCopiedColumns, image, bound(cells, r, port));
    }
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < station_layout::lines; ++r) {
        const std::size_t port = port_of_row(page.page, r);
        store_row(kNumberAndName, image, bound(cells, r, port));
        store_xdp(image, cells, r, port, is_xdp_row(r));
        store_row(kCopiedColumns, image, bound(cells, r, port));
    }
}

constexpr const ColumnBinding& kExtGroupColumn = kCopiedColumns[0];
static_assert(kCopiedColumns[0].kind == ColumnKind::member);

// An extension group 1-8, or a blank for a port that is in no group: the page may keep it so,
// but a group the user cleared needs another.
bool ext_group_valid(const SystemDataImage& image, std::string_view text, std::size_t port) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '8') return true;
    return is_blank(text) && member_set(kExtGroupColumn, image, static_cast<int>(port)) < 0;
}

// The page's numbers go into the scratch copy first, so that they are compared with each
// other as well as with the ports of the other pages and the floating numbers. A number that
// cannot be stored counts as none there: it fails at its own row, not at a row it would seem
// to clash with.
CheckResult check_page(const SystemDataImage& image, SystemDataImage& scratch, TextCells& cells,
                       PageRef page) {
    const WordSpan numbers = scratch.block_words(SystemDataImage::block(kExtNumberBlock));
    for (int r = 0; r < station_layout::lines; ++r) {
        const std::string_view ext = Row(cells, r).text(Column::ext);
        numbers.set(port_of_row(page.page, r),
                    ext_number_is_valid(image, ext) ? text_to_ext_number(image, ext) : kNoNumber);
    }
    for (int r = 0; r < station_layout::lines; ++r) {
        const Row row(cells, r);
        const int ext = station_1_field(r, Column::ext);
        if (const auto fault = ext_number_form_fault(image, row.text(Column::ext)))
            return refuse(ext, *fault);
        if (const auto fault = ext_number_clash_fault(scratch, port_of_row(page.page, r)))
            return refuse(ext, *fault);
        if (!ext_group_valid(image, row.text(Column::exg), port_of_row(page.page, r)))
            return refuse(station_1_field(r, Column::exg), Reason::ext_group_range);
    }
    return std::nullopt;
}

// The first two rows serve as the copy buffer for the source jack's DPT and XDP (their texts
// come back afterwards). Extension numbers and names stay each port's own.
void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    const KeptCells keep(cells, 0, station_layout::rows_per_jack * layout::fields_per_line);
    for (int port = 0; port < station_layout::rows_per_jack; ++port) {
        const std::size_t source = port_of_jack(copy.source, port);
        fill_xdp(image, cells, port, source, port == 1);
        fill_row(kCopiedColumns, image, bound(cells, port, source));
    }
    for_each_target_port(copy.first, copy.last, [&](int port, std::size_t target) {
        store_xdp(image, cells, port, target, port == 1);
        store_row(kCopiedColumns, image, bound(cells, port, target));
    });
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, station_layout::jacks_per_page, station_layout::jacks_per_page, layout::label_column,
     station_layout::first_row, RowNumberFormat::digit_pairs},
}};

constexpr std::array<std::string_view, layout::fields_per_line> kColumnHeadings = {
    "EXT",
    "Name",
    "XDP",
    "EXG",
    "Doorphone Day 1",
    "Doorphone Day 2",
    "Doorphone Day 3",
    "Doorphone Day 4",
    "Doorphone Night 1",
    "Doorphone Night 2",
    "Doorphone Night 3",
    "Doorphone Night 4",
};
// XDP stands on the DPT rows alone: an XDP row shows "-" there.
constexpr auto kFieldNames = [] {
    auto names = name::numbered_lines<station_layout::lines>(kFirstRowPort, kColumnHeadings);
    for (int r = 0; r < station_layout::lines; ++r)
        if (is_xdp_row(r)) names[static_cast<std::size_t>(station_1_field(r, Column::xdp))] = {};
    return names;
}();

}  // namespace

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x05, 0x08, 0x16, 0x1C, 0x21, 0x22};
constexpr BlockId kSaveList[] = {0x03, 0x05, 0x16, 0x1C, 0x21, 0x22};

constexpr ScreenModule station_setting_1_module = screen_module({
    .screen = station_setting_1_screen,
    .shape = station_setting_1_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .pages = 8,
    .units = UnitScope::halves,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_on_copy = check_page,
    .copy = {.lines = copy_lines, .range = copy_range::jacks, .mark = CopyMark::row_pair},
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
