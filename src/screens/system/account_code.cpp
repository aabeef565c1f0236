// SPDX-License-Identifier: MIT
// Account Code/Special Carrier: two tables of packed digit fields, without a check.
#include "screens/system/account_code.h"

#include <array>
#include <string_view>

#include "forms/tables/account_code.h"
#include "screens/bound_steps.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = account_code_layout;
using Column = AccountCodeColumn;

constexpr int kAccountCodeBlock = 0x0C;    // record n - 1: account code n
constexpr std::size_t kCarriers = 0x3B70;  // block 0x0F, one record of 20 codes
constexpr std::size_t kCodeWords = 3;

constexpr int col(Column c) {
    return static_cast<int>(c);
}

// Line n - 1 is code n of both tables, a packed digit field of three words.
constexpr std::array<ColumnBinding, layout::fields_per_line> kColumns = {
    bind::text(col(Column::account_code), record_of_line(kAccountCodeBlock),
               packed_digits(kCodeWords, kDialDigits, layout::account_width)),
    bind::text(col(Column::special_carrier), at_offset(kCarriers, 2 * kCodeWords),
               packed_digits(kCodeWords, kDialDigits, layout::carrier_width)),
};

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_page_rows(kColumns, image, cells, account_code_shape, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_page_rows(kColumns, image, cells, account_code_shape, page);
}

// The LOC numbers beside both tables.
constexpr std::array<PageNumbering, 2> kNumbering = {{
    {1, 0, layout::lines, layout::account_number_column, layout::first_row,
     RowNumberFormat::two_digits},
    {1, 0, layout::lines, layout::carrier_number_column, layout::first_row,
     RowNumberFormat::two_digits},
}};

// The columns' headings.
constexpr std::array<std::string_view, 2> kColumnHeadings = {"Account Code", "Special Carrier"};
constexpr auto kFieldNames =
    name::numbered_lines<layout::lines>(name::numbered("LOC", 1), kColumnHeadings);

}  // namespace

constexpr BlockId kBlocks[] = {0x0C, 0x0F};

constexpr ScreenModule account_code_module = screen_module({
    .screen = account_code_screen,
    .shape = account_code_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
