// SPDX-License-Identifier: MIT
// Speed Dial: the names and numbers of the entries of a page, and the check of the secret marks.
#include "screens/system/speed_dial.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "forms/tables/speed_dial.h"
#include "screens/bound_steps.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = speed_dial_layout;
using Column = SpeedDialColumn;

constexpr int kNumberBlock = 0x01;  // record e: the number of entry e
constexpr int kNameBlock = 0x02;    // record e: its name

constexpr int col(Column c) {
    return static_cast<int>(c);
}

// Line e is entry e (0-99); page p shows entries 20p to 20p + 19.
constexpr std::array<ColumnBinding, layout::fields_per_line> kColumns = {
    // Ten characters in exchanged pairs, zero bytes after the name (all zero: no name).
    bind::text(col(Column::name), record_of_line(kNameBlock), swapped_text(layout::name_width)),
    bind::text(col(Column::number), record_of_line(kNumberBlock),
               counted_record(7, kDialDigits, layout::number_width)),
};

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_page_rows(kColumns, image, cells, speed_dial_shape, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_page_rows(kColumns, image, cells, speed_dial_shape, page);
}

// Secret marks come in pairs: the S characters (either case) of a number must be even.
CheckResult check_page(const SystemDataImage& /*image*/, TextCells& cells, PageRef /*page*/) {
    for (int r = 0; r < layout::lines; ++r) {
        const std::string_view number =
            cells.text(static_cast<std::size_t>(speed_dial_field(r, Column::number)));
        const auto marks = std::count_if(number.begin(), number.end(),
                                         [](char c) { return c == 'S' || c == 's'; });
        if (marks % 2 != 0)
            return refuse(speed_dial_field(r, Column::number), Reason::secret_marks_odd);
    }
    return std::nullopt;
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {0, layout::lines, layout::lines, layout::number_column, layout::first_row,
     RowNumberFormat::two_digits},
}};

// The columns' headings.
constexpr std::array<std::string_view, 2> kColumnHeadings = {"Name", "Number"};
// Entries 00-99, twenty a page.
constexpr auto kFieldNames = name::numbered_lines<layout::lines>(
    name::numbered("entry", 0, NameNumber::plain, layout::lines), kColumnHeadings);

}  // namespace

constexpr BlockId kBlocks[] = {0x01, 0x02};

constexpr ScreenModule speed_dial_module = screen_module({
    .screen = speed_dial_screen,
    .shape = speed_dial_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .pages = layout::pages,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
