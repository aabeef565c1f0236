// SPDX-License-Identifier: MIT
// Flexible Numbering layout: three columns headed "No (Feature)    Dial" at columns 7, 31 and 55
// of row 3, the feature labels below them on rows 4-23 and the dial fields at columns 24
// (extension blocks, two digits), 23 (features 17-20), 47 and 71 (three characters). Help page
// 17, item 1.
#include "forms/tables/flexible_numbering.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = flexible_numbering_layout;

constexpr int kFirstRow = 4;
constexpr std::array<int, layout::fields_per_line> kLabelColumns = {7, 31, 55};
constexpr field::Help kHelp{screen_number::flexible_numbering, 1};

// The dial field of a feature: an extension block's two digits after its longer label, or a
// feature code's three characters.
constexpr FieldDef dial_field(int feature) {
    const int row = kFirstRow + (feature - 1) % layout::lines;
    const int column = (feature - 1) / layout::lines;
    if (feature <= layout::extension_blocks)
        return field::bracketed(24, row, layout::block_digits, charset::digits, prompt::numeric,
                                kHelp);
    const int entry_column = column == 0 ? 23 : column == 1 ? 47 : 71;
    return field::bracketed(entry_column, row, layout::code_digits, charset::feature_number,
                            prompt::numeric, kHelp);
}

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> f{};
    for (int i = 0; i < static_cast<int>(f.size()); ++i) {
        const auto feature = flexible_numbering_feature(i);
        f[static_cast<std::size_t>(i)] = feature ? dial_field(*feature) : field::placeholder();
    }
    return f;
}();
static_assert(kFields.size() == 60);

constexpr auto kItems = [] {
    std::array<ScreenItem, 1 + layout::fields_per_line + layout::features + 1> items{};
    std::size_t n = 0;
    items[n++] = item::text(1, 1, "Flexible Numbering");
    for (int column : kLabelColumns) items[n++] = item::text(column, 3, "No (Feature)    Dial");
    for (int feature = 1; feature <= layout::features; ++feature) {
        const auto column = static_cast<std::size_t>((feature - 1) / layout::lines);
        items[n++] = item::text(kLabelColumns[column], kFirstRow + (feature - 1) % layout::lines,
                                flexible_numbering_labels[static_cast<std::size_t>(feature - 1)]);
    }
    items[n++] = item::fields();
    return items;
}();

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef flexible_numbering_screen =
    field::screen(flexible_numbering_shape, kItems, kFields);

}  // namespace e7700
