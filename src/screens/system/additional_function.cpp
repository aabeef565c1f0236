// SPDX-License-Identifier: MIT
// Additional Function: every switch is one bit of its line's word, FNC k bit k - 1.
#include "screens/system/additional_function.h"

#include <array>
#include <string_view>

#include "forms/tables/additional_function.h"
#include "screens/column_bindings.h"

namespace e7700 {
namespace {

namespace layout = additional_function_layout;

constexpr int kFncs = layout::fields_per_line;

// The sixteen switches of the words from `first_word` on, one word a line: the field of FNC k
// (column 16 - k) is bit k - 1.
constexpr std::array<ColumnBinding, kFncs> switches_of(std::size_t first_word) {
    std::array<ColumnBinding, kFncs> columns{};
    for (int column = 0; column < kFncs; ++column)
        columns[static_cast<std::size_t>(column)] = bind::option(
            column, at_offset(first_word, 2), 0x1, static_cast<unsigned>(kFncs - 1 - column));
    return columns;
}

struct WordGroup {
    int first_row;
    int rows;
    std::array<ColumnBinding, kFncs> switches;
};

constexpr std::array<WordGroup, 3> kGroups = {{
    {0, layout::system_words, switches_of(0x8370)},                 // SYS1-4, block 0x3D
    {layout::system_words, layout::classes, switches_of(0xCFAE)},   // COS1-8, block 0x3E
    {layout::system_words + layout::classes, layout::trunk_groups,  // TRG1-8, block 0x3F
     switches_of(0x2A9A)},
}};

BoundRows rows_of(TextCells& cells, const WordGroup& g, PageRef page) {
    return {cells, g.rows, kFncs, 0, page.unit, g.first_row};
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    for (const WordGroup& g : kGroups) fill_rows(g.switches, image, rows_of(cells, g, page));
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    for (const WordGroup& g : kGroups) store_rows(g.switches, image, rows_of(cells, g, page));
}

// Each word by its row's label ("SYS1", "COS3", "TRG8"), each switch by its FNC number, FNC 16
// leftmost.
constexpr auto kFieldNames = [] {
    constexpr std::array<std::string_view, kGroups.size()> labels = {"SYS", "COS", "TRG"};
    std::array<FieldName, additional_function_shape.field_count()> names{};
    for (std::size_t g = 0; g < kGroups.size(); ++g)
        for (int r = 0; r < kGroups[g].rows; ++r)
            for (int c = 0; c < kFncs; ++c)
                names[static_cast<std::size_t>((kGroups[g].first_row + r) * kFncs + c)] =
                    name::of(name::numbered(labels[g], r + 1, NameNumber::joined),
                             name::numbered("FNC", kFncs - c));
    return names;
}();

}  // namespace

constexpr BlockId kBlocks[] = {0x3D, 0x3E, 0x3F};

constexpr ScreenModule additional_function_module = screen_module({
    .screen = additional_function_screen,
    .shape = additional_function_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .fill_page = fill_page,
    .store_page = store_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
