// SPDX-License-Identifier: MIT
// CO Line Groups: the bindings of its nine columns, its check of the intercept destinations and
// its COPY of whole groups.
#include "screens/line_station/co_line_groups.h"

#include <array>
#include <string>

#include "forms/tables/co_line_groups.h"
#include "screens/column_bindings.h"
#include "screens/number_checks.h"
#include "screens/row_cells.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = co_line_groups_layout;
using Column = TrgColumn;

constexpr int kGroupCount = 8;
constexpr int kInterceptBlock = 0x19;  // record g: day, night destination
constexpr int kTimesBlock = 0x1A;      // record g: bits 0-6 flash, 7 DSC, 8-9 pause; 10-15 kept
constexpr int kAccessBlock = 0x1B;     // record g: access codes 1-4, two to a word

constexpr std::uint16_t kFlashMask = 0x7F;

constexpr int col(Column c) {
    return static_cast<int>(c);
}

// Access codes 1 and 3 are the high bytes of their words, 2 and 4 the low bytes. A nibble of
// no digit (0, 12-14) shows blank as the empty 15 does, so a code whose text is stored as it
// shows keeps its byte: only a text typed differently is stored.
template <unsigned Shift>
std::uint8_t access_byte(std::uint16_t word) {
    return static_cast<std::uint8_t>(get_bits(word, 0xFF, Shift));
}
template <unsigned Shift>
void access_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    access_code_to_text(access_byte<Shift>(v.words[0]), cell);
}
template <unsigned Shift>
void access_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    std::array<char, kAccessCodeWidth + 1> shown{};
    access_code_to_text(access_byte<Shift>(v.words[0]), shown);
    std::string typed(until_nul(text).substr(0, kAccessCodeWidth));
    typed.resize(kAccessCodeWidth, ' ');
    if (typed == std::string_view(shown.data(), kAccessCodeWidth)) return;
    v.words.set(0, set_bits(v.words[0], 0xFF, Shift, text_to_access_code(text)));
}
constexpr TextCodec kAccessHigh{1, access_to_cell<8>, access_from_cell<8>};
constexpr TextCodec kAccessLow{1, access_to_cell<0>, access_from_cell<0>};

constexpr std::array kColumns = {
    bind::text(col(Column::intercept_day), record_of_line(kInterceptBlock, 0),
               text_codec::destination),
    bind::text(col(Column::intercept_night), record_of_line(kInterceptBlock, 1),
               text_codec::destination),
    // A code between the options' codes shows blank and stays until an option is chosen.
    bind::option(col(Column::flash_time), record_of_line(kTimesBlock), kFlashMask, 0,
                 {kFlashCodes, kNoOption}),
    bind::option(col(Column::pause_time), record_of_line(kTimesBlock), 0x3, 8),
    bind::option(col(Column::dsc_time), record_of_line(kTimesBlock), 0x1, 7),
    bind::text(col(Column::access_1), record_of_line(kAccessBlock, 0), kAccessHigh),
    bind::text(col(Column::access_2), record_of_line(kAccessBlock, 0), kAccessLow),
    bind::text(col(Column::access_3), record_of_line(kAccessBlock, 1), kAccessHigh),
    bind::text(col(Column::access_4), record_of_line(kAccessBlock, 1), kAccessLow),
};

struct Row : RowCells<Column> {
    Row(TextCells& cells, int row) : RowCells(cells, row, layout::fields_per_line) {}
};

// Row `row` of the page showing trunk group `group` (0-7).
BoundRow bound(TextCells& cells, int row, int group) {
    return {cells, static_cast<std::size_t>(row * layout::fields_per_line), group, Unit::master};
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int g = 0; g < kGroupCount; ++g) fill_row(kColumns, image, bound(cells, g, g));
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int g = 0; g < kGroupCount; ++g) store_row(kColumns, image, bound(cells, g, g));
}

// An intercepted call cannot be answered by the MODEM.
CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int g = 0; g < kGroupCount; ++g) {
        const Row row(cells, g);
        for (Column c : {Column::intercept_day, Column::intercept_night})
            if (const auto fault = destination_fault(image, row.text(c), DestinationUse::intercept))
                return refuse(trg_field(g, c), *fault);
    }
    return std::nullopt;
}

// The source group's nine values pass through row 0's cells, as the screen shows them, into
// every group of the range (a value they cannot show, a flash code between the options' or a
// destination of no port, as it is); row 0 gets its texts back afterwards.
void copy_lines(SystemDataImage& image, TextCells& cells, const CopyRequest& copy) {
    const KeptCells keep(cells, 0, layout::fields_per_line);
    const BoundRow from = bound(cells, 0, copy.source - 1);
    fill_row(kColumns, image, from);
    for (int target = std::max(copy.first, 1); target <= std::min(copy.last, kGroupCount); ++target)
        copy_row(kColumns, image, from, target - 1);
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, 0, layout::lines, layout::number_column, layout::first_row, RowNumberFormat::three_wide},
}};

constexpr std::array<std::string_view, layout::fields_per_line> kColumnHeadings = {
    "Intercept EXT No Day", "Intercept EXT No Night", "Flash Time (msec)",
    "Pause Time (sec)",     "DSC Time (sec)",         "PBX Access 1",
    "PBX Access 2",         "PBX Access 3",           "PBX Access 4",
};
constexpr auto kFieldNames =
    name::numbered_lines<layout::lines>(name::numbered("trunk group", 1), kColumnHeadings);

}  // namespace

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x08, 0x19, 0x1A, 0x1B};
constexpr BlockId kSaveList[] = {0x19, 0x1A, 0x1B};

constexpr ScreenModule co_line_groups_module = screen_module({
    .screen = co_line_groups_screen,
    .shape = co_line_groups_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .copy = {.lines = copy_lines, .range = copy_range::trunk_groups, .mark = CopyMark::cursor_row},
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
