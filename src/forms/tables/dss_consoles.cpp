// SPDX-License-Identifier: MIT
// DSS layout: the DSS jack and the pair jack ("Disable " / "Jack[nn]", type 9) at column 20 of
// rows 5 and 6; DSS keys (type 7) at columns 10 and 36 and PF keys (type 8) at column 61 of rows
// 8-23; help page 11 item 1. The console's "%01d" at column 9 of row 3 is written by the
// screen module.
#include "forms/tables/dss_consoles.h"

#include <array>
#include <string_view>

#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

using std::string_view_literals::operator""sv;

namespace layout = dss_layout;

constexpr field::Help kHelp{screen_number::dss, 1};

// The sv suffix makes the deduced element type std::string_view; plain literals would deduce const
// char*. The length comes from the list too, so indexing past a shortened list in kItems stops
// compilation.
constexpr std::array kDssLabels = {
    "DSS01"sv, "DSS02"sv, "DSS03"sv, "DSS04"sv, "DSS05"sv, "DSS06"sv, "DSS07"sv, "DSS08"sv,
    "DSS09"sv, "DSS10"sv, "DSS11"sv, "DSS12"sv, "DSS13"sv, "DSS14"sv, "DSS15"sv, "DSS16"sv,
    "DSS17"sv, "DSS18"sv, "DSS19"sv, "DSS20"sv, "DSS21"sv, "DSS22"sv, "DSS23"sv, "DSS24"sv,
    "DSS25"sv, "DSS26"sv, "DSS27"sv, "DSS28"sv, "DSS29"sv, "DSS30"sv, "DSS31"sv, "DSS32"sv,
};
constexpr std::array kPfLabels = {
    "PF01"sv, "PF02"sv, "PF03"sv, "PF04"sv, "PF05"sv, "PF06"sv, "PF07"sv, "PF08"sv,
    "PF09"sv, "PF10"sv, "PF11"sv, "PF12"sv, "PF13"sv, "PF14"sv, "PF15"sv, "PF16"sv,
};

constexpr auto kItems = [] {
    // Four headings, 32 DSS labels, 16 PF labels and the closing fields item make 53 entries.
    std::array<ScreenItem, 4 + layout::dss_keys + layout::pf_keys + 1> items{};
    std::size_t next = 0;
    items[next++] = item::text(1, 1, "DSS");
    items[next++] = item::text(1, kObjectNumberRow, "DSS No.");
    items[next++] = item::text(3, layout::first_jack_row, "DSS  Jack No.=>");
    items[next++] = item::text(3, layout::first_jack_row + 1, "Pair Jack No.=>");
    // Each pass labels one screen row across all three key blocks: k = 0 puts DSS01, DSS17 and
    // PF01 on row 8, k = 15 puts DSS16, DSS32 and PF16 on row 23.
    for (int k = 0; k < layout::pf_keys; ++k) {
        const int row = layout::first_key_row + k;
        items[next++] = item::text(4, row, kDssLabels[std::size_t(k)]);
        items[next++] = item::text(30, row, kDssLabels[std::size_t(layout::pf_keys + k)]);
        items[next++] = item::text(56, row, kPfLabels[std::size_t(k)]);
    }
    // After 4 + 16 * 3 entries next is 52, the last slot, so no default item is left over.
    items[next] = item::fields();
    return items;
}();

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines * layout::fields_per_line> fields{};
    // The grid has 54 cells but only 50 jacks and keys. Filling it with placeholders first leaves
    // fields 1, 2, 4 and 5, beside the two jacks, as placeholders after the loops below.
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = field::placeholder();
    for (int j = 0; j < 2; ++j)
        fields[std::size_t(j * layout::fields_per_line)] = field::with_options(
            FieldType::option_jack, 20, layout::first_jack_row + j, options::disable_jack, kHelp);
    // Keys count from 1 here because dss_key_field and dss_pf_key_field expect that, hence the - 1
    // in the row. For k = 1 the three fields are 6, 7 and 8 on row 8; for k = 16 they are 51, 52
    // and 53 on row 23.
    for (int k = 1; k <= layout::pf_keys; ++k) {
        const int row = layout::first_key_row + k - 1;
        fields[std::size_t(dss_key_field(k))] =
            key_pages::key(FieldType::flexible_key_restricted, 10, row, kHelp);
        fields[std::size_t(dss_key_field(layout::pf_keys + k))] =
            key_pages::key(FieldType::flexible_key_restricted, 36, row, kHelp);
        fields[std::size_t(dss_pf_key_field(k))] =
            key_pages::key(FieldType::flexible_key_more_restricted, 61, row, kHelp);
    }
    return fields;
}();

// Indexed like kFields and sized from it, so the two stay parallel. The four placeholder cells
// keep an empty view.
constexpr auto kInitialCells = [] {
    std::array<std::string_view, kFields.size()> cells{};
    cells[kDssJackField] = key_pages::kNoJack;
    cells[kPairJackField] = key_pages::kNoJack;
    for (int k = 1; k <= layout::dss_keys; ++k)
        cells[std::size_t(dss_key_field(k))] = key_pages::kNoKey;
    for (int k = 1; k <= layout::pf_keys; ++k)
        cells[std::size_t(dss_pf_key_field(k))] = key_pages::kNoKey;
    return cells;
}();

}  // namespace

// The extern declaration in the header gives this constant external linkage; constexpr alone would
// keep it local to this translation unit.
constexpr ScreenDef dss_screen = field::screen(dss_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
