// SPDX-License-Identifier: MIT
// CO Line Setting layout: the three heading rows over columns 16-68, the CO line numbers in
// column 16 of rows 9-20 (written by the screen module), and per row the fields CON (19), TRG
// (21), DIAL (23), DTMF (25), PPS (29), CID (32), CPC mode (34), CPC out (42), DIL 1:1 day (50)
// and night (60). Help page 3, items 1-9 in column order; the DIL columns share item 9.
#include "forms/tables/co_line_setting.h"

#include <array>
#include <string_view>

#include "forms/grid.h"
#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace layout = co_line_layout;

constexpr std::uint8_t kHelpPage = screen_number::co_line_setting;

constexpr std::uint8_t u8(int v) {
    return static_cast<std::uint8_t>(v);
}

// A selecting field at `column` of the first row; options of equal length.
constexpr FieldDef selecting(int column, OptionList options, int help_item) {
    FieldDef f{};
    f.type = FieldType::selecting;
    f.option_column = u8(column);
    f.option_row = u8(layout::first_row);
    f.width = u8(options.size());
    f.option_stride = u8(options[0].size() + 1);
    f.options = options;
    f.prompt = prompt::select;
    f.help_page = kHelpPage;
    f.help_item = u8(help_item);
    return f;
}

constexpr FieldDef trunk_group() {
    FieldDef f{};
    f.type = FieldType::plain_entry;
    f.entry_column = 21;
    f.entry_row = u8(layout::first_row);
    f.width = 1;
    f.charset = charset::one_to_eight;
    f.prompt = prompt::numeric;
    f.help_page = kHelpPage;
    f.help_item = 2;
    return f;
}

// DIL 1:1 destination: " Disable " or "EXT[nnnn]", dashed on the page of a unit the data
// does not cover.
constexpr FieldDef destination(int column) {
    FieldDef f{};
    f.type = FieldType::option_number_per_unit;
    f.option_column = u8(column);
    f.option_row = u8(layout::first_row);
    f.width = u8(options::disable_ext.size());
    f.option_stride = u8(options::disable_ext[0].size() + 1);
    f.options = options::disable_ext;
    f.prompt = prompt::select;
    f.help_page = kHelpPage;
    f.help_item = 9;
    return f;
}

constexpr std::array<FieldDef, layout::fields_per_line> kLine = {
    selecting(19, options::no_yes, 1),          // CON
    trunk_group(),                              // TRG
    selecting(23, options::dial_mode, 3),       // DIAL
    selecting(25, options::flash_80_160, 4),    // DTMF
    selecting(29, options::pulse_10_20, 5),     // PULSE PPS
    selecting(32, options::no_yes, 6),          // CID
    selecting(34, options::delay_ms, 7),        // CPC Detection Mode
    selecting(42, options::disable_enable, 8),  // CPC Detection Out
    destination(50),                            // DIL 1:1 EXT No, Day
    destination(60),                            // DIL 1:1 EXT No, Night
};

constexpr auto kFields = grid_fields<layout::lines, layout::fields_per_line>(kLine, 1);
static_assert(kFields.size() == 120);

// Before any data is loaded: option 0 everywhere, destinations disabled, and the trunk group
// start values 1-8 for rows 0-7 and 8 below (a line that is in no group keeps its cell text).
constexpr auto kInitialCells = [] {
    constexpr std::array<std::string_view, 8> groups = {"1", "2", "3", "4", "5", "6", "7", "8"};
    std::array<std::string_view, kFields.size()> cells{};
    for (int row = 0; row < layout::lines; ++row) {
        for (int column = 0; column < layout::fields_per_line; ++column)
            cells[static_cast<std::size_t>(row * layout::fields_per_line + column)] = "0";
        cells[static_cast<std::size_t>(co_line_field(row, CoLineColumn::trg))] =
            groups[static_cast<std::size_t>(row < 8 ? row : 7)];
        cells[static_cast<std::size_t>(co_line_field(row, CoLineColumn::dil_day))] = "0/    ";
        cells[static_cast<std::size_t>(co_line_field(row, CoLineColumn::dil_night))] = "0/    ";
    }
    return cells;
}();

constexpr std::array kItems = {
    item::text(1, 1, "CO Line Setting"),
    item::text(16, 4, "CO C T D  D  P  C"),
    item::text(39, 4, "CPC"),
    item::text(56, 4, "DIL 1:1"),
    item::text(16, 5, "No O R I  T  P  I"),
    item::text(36, 5, "Detection"),
    item::text(56, 5, "EXT No"),
    item::text(19, 6, "N G A  M  S  D  Mode"),
    item::text(43, 6, "Out"),
    item::text(53, 6, "Day"),
    item::text(62, 6, "Night"),
    item::text(23, 7, "L  F"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef co_line_screen = field::screen(co_line_shape, kItems, kFields, kInitialCells);

}  // namespace e7700
