// SPDX-License-Identifier: MIT
// The screen tables: every menu, form and dialog screen is a constant ScreenDef listing its
// static texts, boxes and lines, its fields and its function-key strip. The engine draws and
// edits screens only from these tables; screen modules fill and read the text cells.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/screen.h"

namespace e7700 {

inline constexpr int kScreenCount = 66;  // screens are numbered 0-65

// The characters a direct-entry field accepts, compared case-sensitively.
using CharSet = std::string_view;
// Option texts in index order, blank-padded to a common length.
using OptionList = std::span<const std::string_view>;

// What a field shows and which editor edits it. The byte may hold any value: 0 and 16 and
// above are no field at all and are skipped.
enum class FieldType : std::uint8_t {
    none = 0,
    bracketed_entry = 1,  // "[text]", direct entry
    selecting = 2,        // option index, selector
    static_list = 3,      // all options shown; in menus the number entry
    plain_entry = 4,      // text without brackets, direct entry
    option_number = 5,    // " Disable " or "EXT[nnnn]"
    flexible_key = 6,     // all eleven key kinds
    flexible_key_restricted = 7,
    flexible_key_more_restricted = 8,
    option_jack = 9,  // "Disable " or "Jack[nn]"
    time_of_day = 10,
    hour = 11,
    placeholder = 12,                   // a cell never shown nor entered
    selecting_unless_slave_only = 13,   // dashes when system_configuration is 1
    selecting_unless_master_only = 14,  // dashes when system_configuration is 0
    option_number_per_unit = 15,        // dashes unless the unit shown is configured
};

struct FieldDef {
    std::uint8_t count = 1;  // options of a static list; the highest number of a menu entry
    FieldType type = FieldType::none;
    std::uint8_t entry_column = 0, entry_row = 0;    // editable text of types 1 and 4
    std::uint8_t option_column = 0, option_row = 0;  // option text of the other types
    std::uint8_t step_column = 0, step_row = 0;      // option displacement per option index
    std::uint8_t width = 0;          // types 1, 4: characters of the text; selecting types: options
    std::uint8_t minimum = 0;        // menu entry: lowest accepted number
    std::uint8_t option_stride = 0;  // option text length + 1 (dashes are stride - 1 long)
    CharSet charset{};
    OptionList options{};
    std::string_view prompt{};  // written on row 24 while the field is edited
    std::uint8_t help_page = 0, help_item = 0;

    bool stepped() const { return step_column != 0 || step_row != 0; }
};

enum class ItemKind : std::uint8_t {
    text = 0,        // static text, attribute 0x07
    field_list = 1,  // the screen's fields are drawn here
    box = 2,         // top-left corner; the next item gives the bottom-right corner
    vline = 3,       // from (column, row) down to row `end`
    hline = 4,       // from (column, row) right to column `end`
    reverse_text = 5,
};

struct ScreenItem {
    ItemKind kind = ItemKind::text;
    std::uint8_t column = 0, row = 0;
    std::string_view text{};
    std::uint8_t end = 0;
};

// Constructors of screen items, so that tables read like the layouts they copy.
namespace item {
constexpr ScreenItem text(int column, int row, std::string_view s) {
    return {ItemKind::text, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), s};
}
constexpr ScreenItem reverse(int column, int row, std::string_view s) {
    return {ItemKind::reverse_text, static_cast<std::uint8_t>(column),
            static_cast<std::uint8_t>(row), s};
}
constexpr ScreenItem fields() {
    return {ItemKind::field_list, 0, 0, {}};
}
// A box is two items: its top-left corner and then its bottom-right corner.
constexpr ScreenItem box(int column, int row) {
    return {ItemKind::box, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}
constexpr ScreenItem corner(int column, int row) {
    return {ItemKind::text, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}
constexpr ScreenItem vline(int column, int row, int last_row) {
    return {ItemKind::vline,
            static_cast<std::uint8_t>(column),
            static_cast<std::uint8_t>(row),
            {},
            static_cast<std::uint8_t>(last_row)};
}
constexpr ScreenItem hline(int column, int row, int last_column) {
    return {ItemKind::hline,
            static_cast<std::uint8_t>(column),
            static_cast<std::uint8_t>(row),
            {},
            static_cast<std::uint8_t>(last_column)};
}
}  // namespace item

// A key set names the keys that end the page loop and the strip that goes with them.
struct KeySet {
    std::uint16_t mask;
    KeyStrip strip;
};

// What a programming screen's table and its module agree on, known wherever either is compiled
// (the table header holds it): the screen's number, its key set, its cell stride and the page
// loop's grid of `lines` x `fields_per_line` fields. The table's ScreenDef is built from it and
// its field count checked against the grid; the module takes its grid and key set from it.
struct ScreenShape {
    int number;
    std::uint8_t key_set;
    int cell_stride;
    int lines;
    int fields_per_line;

    constexpr int field_count() const { return lines * fields_per_line; }
};

struct ScreenDef {
    std::uint8_t number = 0;
    std::span<const ScreenItem> items{};
    std::span<const FieldDef> fields{};
    std::uint8_t key_set = 0;       // current_key_set while the screen is shown
    KeyStrip strip{};               // normally the key set's own labels
    std::uint16_t cell_stride = 0;  // bytes per text cell; 0 for screens without cells
    // What the cells hold before any data is loaded, by field; cells beyond it start empty.
    std::span<const std::string_view> initial_cells{};
};

}  // namespace e7700
