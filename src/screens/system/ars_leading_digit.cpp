// SPDX-License-Identifier: MIT
// ARS Leading Digit: entry e (1-50) of plan p (1-8) is a packed digit field of two words at
// image 0x3DEE + 200 (p - 1) + 4 (e - 1), its digits coded as on TRS Deny; page n shows the
// plans 2n + 1 and 2n + 2 (from 0).
#include "screens/system/ars_leading_digit.h"

#include <array>
#include <string_view>

#include "forms/tables/ars_leading_digit.h"
#include "screens/column_bindings.h"

namespace e7700 {
namespace {

namespace layout = ars_leading_layout;

constexpr std::size_t kFirstEntry = 0x3DEE;  // block 0x10
constexpr std::size_t kEntryBytes = 4;
constexpr std::size_t kPlanBytes = kEntryBytes * layout::entries;

// The entries of a plan; the plan is the line of the bindings.
constexpr auto kEntries = [] {
    std::array<ColumnBinding, layout::entries> entries{};
    for (int e = 0; e < layout::entries; ++e)
        entries[static_cast<std::size_t>(e)] = bind::text(
            e, at_offset(kFirstEntry + kEntryBytes * static_cast<std::size_t>(e), kPlanBytes),
            packed_digits(2, kDigitsAndStar, layout::code_width));
    return entries;
}();

BoundRow plan_of_page(TextCells& cells, PageRef page, int half) {
    return {cells, static_cast<std::size_t>(ars_leading_field(half, 0)),
            page.page * layout::plans_per_page + half, page.unit};
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int half = 0; half < layout::plans_per_page; ++half)
        fill_row(kEntries, image, plan_of_page(cells, page, half));
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for (int half = 0; half < layout::plans_per_page; ++half)
        store_row(kEntries, image, plan_of_page(cells, page, half));
}

// The digit of each plan after its "Routing Plan No. ".
constexpr std::array<PageNumbering, layout::plans_per_page> kPlanNumbers = {{
    {1, layout::plans_per_page, 1, layout::plan_number_column, layout::first_plan_row,
     RowNumberFormat::one_digit},
    {2, layout::plans_per_page, 1, layout::plan_number_column, layout::second_plan_row,
     RowNumberFormat::one_digit},
}};

// Entry e of the page's first or second plan: the plans go two a page.
constexpr auto kFieldNames = [] {
    std::array<FieldName, ars_leading_shape.field_count()> names{};
    for (int half = 0; half < layout::plans_per_page; ++half)
        for (int e = 0; e < layout::entries; ++e)
            names[static_cast<std::size_t>(ars_leading_field(half, e))] = name::of(
                name::numbered("plan", half + 1, NameNumber::plain, layout::plans_per_page),
                name::numbered("entry", e + 1));
    return names;
}();

}  // namespace

constexpr BlockId kBlocks[] = {0x10};

constexpr ScreenModule ars_leading_digit_module = screen_module({
    .screen = ars_leading_digit_screen,
    .shape = ars_leading_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .pages = layout::pages,
    .numbering = kPlanNumbers,
    .fill_page = fill_page,
    .store_page = store_page,
    .field_names = kFieldNames,
});

}  // namespace e7700
