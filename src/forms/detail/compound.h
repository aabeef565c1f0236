// SPDX-License-Identifier: MIT
// What the compound editors share: the row-24 prompt and the option area.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/keyboard.h"
#include "forms/screen_def.h"

namespace e7700::detail {

inline void prompt_row(Console& console, std::string_view text) {
    console.screen.clear_row(24);
    console.screen.put_text(text, attr::normal, 1, 24);
}

inline std::string_view option_of(const FieldDef& field, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= field.options.size()) return {};
    return field.options[static_cast<std::size_t>(index)];
}

// Sets the attribute of X ... X + last (nothing when last is negative).
inline void option_attr(Console& console, const FieldDef& field, int first, int last,
                        std::uint8_t attribute) {
    if (last < first) return;
    console.screen.set_attr_span(attribute, field.option_column + first, field.option_row,
                                 field.option_column + last);
}

// The last offset of the option area: stride - 2 (stride - 1 for flexible keys).
inline int option_area_last(const FieldDef& field, int extra = 0) {
    return static_cast<int>(field.option_stride) - 2 + extra;
}

// Reads a key while the field waits on a choice. The hidden cursor stands on the option (as
// the selector's does), so that COPY finds the row of the field being edited.
inline KeyCode read_key_on_option(Console& console, const FieldDef& field, int offset = 0) {
    console.screen.set_cursor(field.option_column + offset, field.option_row);
    return read_key(console);
}

// The end of a compound edit: option area normal, row 24 clear, cursor hidden.
inline void finish(Console& console, const FieldDef& field, int area_last) {
    option_attr(console, field, 0, area_last, attr::normal);
    console.screen.clear_row(24);
    console.screen.cursor_visible(false);
}

// Keys that end the time, hour and flexible-key editors.
inline bool ends_compound(KeyCode key) {
    switch (key) {
        case KEY_F1:
        case KEY_F2:
        case KEY_F3:
        case KEY_F5:
        case KEY_F6:
        case KEY_F7:
        case KEY_F8:
        case KEY_TAB:
        case KEY_SHIFT_TAB:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_PGUP:
        case KEY_PGDN:
        case KEY_ALT_F7:
            return true;
        default:
            return false;
    }
}

}  // namespace e7700::detail
