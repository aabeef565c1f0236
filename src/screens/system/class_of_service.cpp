// SPDX-License-Identifier: MIT
// Class of Service: the bits of the class words, the check of the TRS levels and COPY.
#include "screens/system/class_of_service.h"

#include <array>
#include <string_view>

#include "forms/tables/class_of_service.h"
#include "screens/bound_steps.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = class_of_service_layout;
using Column = CosColumn;

constexpr int kClassBlock = 0x1E;
constexpr std::size_t kFirstWord = 0xCEF6;  // block 0x1E, one word a class
constexpr int kClasses = 8;
// The bits this screen sets; COPY carries them to the targets and leaves bits 14-15 alone.
constexpr std::uint16_t kScreenBits = 0x3FFF;

constexpr int col(Column c) {
    return static_cast<int>(c);
}

// Line n is class of service n + 1, its word record n of block 0x1E.
constexpr Where kClassWord = record_of_line(kClassBlock);

constexpr std::array<ColumnBinding, layout::fields_per_line> kColumns = {
    bind::digit(col(Column::trs_day), kClassWord, 0x7, 0, 1),    // level 1-8 stored as 0-7
    bind::digit(col(Column::trs_night), kClassWord, 0x7, 3, 1),  // likewise
    bind::option(col(Column::duration_limit), kClassWord, 0x1, 8),
    bind::option(col(Column::transfer_to_co), kClassWord, 0x1, 9),
    bind::option(col(Column::call_forward_to_co), kClassWord, 0x1, 10),
    bind::option(col(Column::busy_override), kClassWord, 0x1, 11),
    bind::option(col(Column::busy_override_deny), kClassWord, 0x1, 12),
    bind::option(col(Column::dnd_override), kClassWord, 0x1, 13),
    // Option, Verify-All, Verify-Toll; a stored 3 has no option and is kept as it is.
    bind::option(col(Column::account_code), kClassWord, 0x3, 6),
};

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_page_rows(kColumns, image, cells, class_of_service_shape, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_page_rows(kColumns, image, cells, class_of_service_shape, page);
}

std::size_t word_of(int cos) {  // cos 1-8
    return kFirstWord + 2 * static_cast<std::size_t>(cos - 1);
}

bool level_valid(std::string_view text) {
    return !text.empty() && text[0] >= '1' && text[0] <= '8';
}

// Neither TRS level of any class may be blank.
CheckResult check_page(const SystemDataImage& /*image*/, TextCells& cells, PageRef /*page*/) {
    for (int r = 0; r < layout::lines; ++r) {
        for (Column c : {Column::trs_day, Column::trs_night})
            if (!level_valid(cells.text(static_cast<std::size_t>(cos_field(r, c)))))
                return refuse(cos_field(r, c), Reason::trs_level_range);
    }
    return std::nullopt;
}

// The source class's settings onto every class of the range, the source included.
void copy_lines(SystemDataImage& image, TextCells& /*cells*/, const CopyRequest& copy) {
    const std::uint16_t source = image.word(word_of(copy.source)) & kScreenBits;
    for (int cos = std::max(copy.first, 1); cos <= copy.last && cos <= kClasses; ++cos) {
        const std::uint16_t kept = image.word(word_of(cos)) & ~kScreenBits;
        image.set_word(word_of(cos), static_cast<std::uint16_t>(kept | source));
    }
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, 0, layout::lines, layout::number_column, layout::first_row, RowNumberFormat::three_wide},
}};

// The columns' headings as the screen's heading rows spell them, in cursor order.
constexpr std::array<std::string_view, 9> kColumnHeadings = {
    "TRS-Level Day", "TRS-Level Night", "Durat Limit", "TRNSF to CO", "Call FWD to CO",
    "Busy OVRID",    "Busy OVRID Deny", "DND OVRID",   "Account Code"};
constexpr auto kFieldNames =
    name::numbered_lines<layout::lines>(name::numbered("class", 1), kColumnHeadings);

}  // namespace

constexpr BlockId kBlocks[] = {0x1E};

constexpr ScreenModule class_of_service_module = screen_module({
    .screen = class_of_service_screen,
    .shape = class_of_service_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .copy = {.lines = copy_lines,
             .range = copy_range::classes_of_service,
             .mark = CopyMark::cursor_row,
             .check = CopyCheck::before_dialog},
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
