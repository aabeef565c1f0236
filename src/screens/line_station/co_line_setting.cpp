// SPDX-License-Identifier: MIT
// CO Line Setting: the bindings of its ten columns, its check and its COPY.
#include "screens/line_station/co_line_setting.h"

#include <array>

#include "forms/draw_screen.h"
#include "forms/tables/co_line_setting.h"
#include "screens/column_bindings.h"
#include "screens/number_checks.h"
#include "screens/row_cells.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = co_line_layout;
using Column = CoLineColumn;

constexpr int kLineCount = 24;
constexpr int kTrunkGroups = 8;
constexpr int kMasterLines = 12;  // lines 1-12 are the master unit's

constexpr int kConnectionBlock = 0x20;  // one bit a line
constexpr int kTrunkGroupBlock = 0x18;  // record g: the member mask of trunk group g + 1
constexpr int kLineWordBlock = 0x23;    // one word a line
constexpr int kDilDayBlock = 0x43;
constexpr int kDilNightBlock = 0x44;

constexpr int col(Column c) {
    return static_cast<int>(c);
}

// CPC detection mode, bits 0-2: option 0 is stored as 0 and option i (1-6) as i + 1; the stored
// value 1 has no option of its own: it shows blank and stays until an option is chosen.
constexpr std::array<std::uint16_t, 7> kCpcModeStored = {0, 2, 3, 4, 5, 6, 7};

// Everything of a line but its DIL destinations. The other bits of the line word (4-5, 11-12,
// 14-15) are not this screen's.
constexpr std::array kLineColumns = {
    bind::set_bit(col(Column::con), fixed_record(kConnectionBlock, 0)),
    bind::member(col(Column::trg), fixed_record(kTrunkGroupBlock, 0), kTrunkGroups),
    bind::option(col(Column::dial), record_of_line(kLineWordBlock), 0x3, 6),  // D, P, C
    bind::option(col(Column::dtmf), record_of_line(kLineWordBlock), 0x3, 8),  // 80, 160 ms
    bind::option(col(Column::pps), record_of_line(kLineWordBlock), 0x1, 10),  // 10, 20 pps
    bind::option(col(Column::cid), record_of_line(kLineWordBlock), 0x1, 13),  // N, Y
    bind::option(col(Column::cpc_mode), record_of_line(kLineWordBlock), 0x7, 0,
                 {kCpcModeStored, kNoOption}),
    bind::option(col(Column::cpc_out), record_of_line(kLineWordBlock), 0x1, 3),
};
constexpr std::array kDestinationColumns = {
    bind::text(col(Column::dil_day), record_of_line(kDilDayBlock), text_codec::destination),
    bind::text(col(Column::dil_night), record_of_line(kDilNightBlock), text_codec::destination),
};

// The cells of row `row` of the page.
struct Row : RowCells<Column> {
    Row(TextCells& cells, int row) : RowCells(cells, row, layout::fields_per_line) {}
};

BoundRow bound(TextCells& cells, int row, int line, Unit unit) {
    return {cells, static_cast<std::size_t>(row * layout::fields_per_line), line, unit};
}

int line_of(int page, int row) {
    return page * layout::lines + row;
}

// A line in no trunk group shows a blank TRG.
void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < layout::lines; ++r) {
        const BoundRow row = bound(cells, r, line_of(page.page, r), page.unit);
        fill_row(kLineColumns, image, row);
        fill_row(kDestinationColumns, image, row);
    }
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int r = 0; r < layout::lines; ++r) {
        const BoundRow row = bound(cells, r, line_of(page.page, r), page.unit);
        store_row(kLineColumns, image, row);
        store_row(kDestinationColumns, image, row);
    }
}

constexpr const ColumnBinding& kTrunkGroupColumn = kLineColumns[1];
static_assert(kLineColumns[1].kind == ColumnKind::member);

// A trunk group 1-8, or a blank for a line that is in no group: the page may keep it so, but a
// group the user cleared needs another.
bool trunk_group_valid(const SystemDataImage& image, std::string_view text, int line) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '8') return true;
    return is_blank(text) && member_set(kTrunkGroupColumn, image, line) < 0;
}

CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    const UnitRules units{image.configuration(), page.unit};
    for (int r = 0; r < layout::lines; ++r) {
        const Row row(cells, r);
        if (!trunk_group_valid(image, row.text(Column::trg), line_of(page.page, r)))
            return refuse(co_line_field(r, Column::trg), Reason::trunk_group_range);
        for (Column c : {Column::dil_day, Column::dil_night}) {
            const int field = co_line_field(r, c);
            // A dashed destination cannot be corrected, so it cannot hold the page back.
            if (field_dashed(co_line_screen.fields[static_cast<std::size_t>(field)], units))
                continue;
            if (const auto fault = destination_fault(image, row.text(c), DestinationUse::dil))
                return refuse(field, *fault);
        }
    }
    return std::nullopt;
}

// Whether a copy from line `source` to line `target` (both 1-24) takes the destinations too:
// always with both units, else only within the one unit the data covers.
bool copies_destinations(SystemConfiguration configuration, int source, int target) {
    switch (configuration) {
        case SystemConfiguration::master_only:
            return source <= kMasterLines && target <= kMasterLines;
        case SystemConfiguration::slave_only:
            return source > kMasterLines && target > kMasterLines;
        case SystemConfiguration::both:
            break;
    }
    return true;
}

// Row 0 of the page serves as the copy buffer: the source line's values pass through its cells
// as the screen would show them (a value they cannot show, a CPC mode of 1 or a destination of
// no port, is copied as it is; a source in no trunk group takes its targets out of theirs).
// The row's texts come back afterwards, so that a page whose save fails still holds what was
// typed and a later F7 stores that, not the buffer.
void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    const KeptCells keep(cells, 0, layout::fields_per_line);
    const int source = copy.source;
    const BoundRow from = bound(cells, 0, source - 1, copy.page.unit);
    fill_row(kLineColumns, image, from);
    fill_row(kDestinationColumns, image, from);
    const SystemConfiguration configuration = image.configuration();
    for (int target = copy.first; target <= copy.last && target <= kLineCount; ++target) {
        if (target < 1) continue;
        copy_row(kLineColumns, image, from, target - 1);
        if (copies_destinations(configuration, source, target))
            copy_row(kDestinationColumns, image, from, target - 1);
    }
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, layout::lines, layout::lines, layout::number_column, layout::first_row,
     RowNumberFormat::two_digits},
}};

// The columns' headings as the screen's heading rows spell them, in cursor order.
constexpr std::array<std::string_view, layout::fields_per_line> kColumnHeadings = {
    "CON",
    "TRG",
    "DIAL",
    "DTMF",
    "PULSE PPS",
    "CID",
    "CPC Detection Mode",
    "CPC Detection Out",
    "DIL 1:1 EXT No Day",
    "DIL 1:1 EXT No Night",
};
// The fields by CO line and heading.
constexpr auto kFieldNames = name::numbered_lines<layout::lines>(
    name::numbered("CO line", 1, NameNumber::plain, layout::lines), kColumnHeadings);

}  // namespace

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x08, 0x18, 0x20, 0x23, 0x43, 0x44};
constexpr BlockId kSaveList[] = {0x18, 0x20, 0x23, 0x43, 0x44};

constexpr ScreenModule co_line_setting_module = screen_module({
    .screen = co_line_screen,
    .shape = co_line_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .pages = 2,
    .units = UnitScope::halves,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .copy = {.lines = copy_lines, .range = copy_range::co_lines, .mark = CopyMark::cursor_row},
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

ScreenResult co_line_setting(ScreenContext& context) {
    return run_screen(context, co_line_setting_module);
}

}  // namespace e7700
