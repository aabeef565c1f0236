// SPDX-License-Identifier: MIT
// The option-with-number editor (types 5, 15) and its jack form (type 9). An empty cell (a
// word that names nothing the field can show) shows blank and stays so until Space or
// Backspace chooses an option.
#include <string>

#include "console/keyboard.h"
#include "forms/compound_editors.h"
#include "forms/detail/cell_parts.h"
#include "forms/detail/compound.h"
#include "forms/detail/field_kinds.h"
#include "forms/field_editors.h"
#include "forms/help.h"
#include "forms/tables/charsets.h"
#include "forms/text_cells.h"

namespace e7700 {
namespace {

// Edits a cell that holds a choice digit followed by a number. Each turn of the loop draws the
// current choice, reads a key on the option or through the number's line editor, then changes the
// choice, opens help or leaves. The number is edited in the tail of the cell itself, while the
// choice lives in a local variable and reaches the cell's first character only at the end.
constexpr int kNoChoice = -1;

// The choice from none: Space the first option, Backspace the second, with an empty number.
int first_choice(std::span<char> cell, KeyCode key, detail::NumberPart part) {
    // The digit is 0 even when Backspace picks option 1; the loop's exit overwrites it with the
    // final choice.
    set_cell_text(cell, "0/" + std::string(part.width, ' '));
    return key == KEY_SPACE ? 0 : 1;
}

bool ends_option_number(KeyCode key, FieldType type) {
    switch (key) {
        case KEY_F5:
        case KEY_ENTER:
        case KEY_TAB:
        case KEY_SHIFT_TAB:
        case KEY_F1:
        case KEY_F2:
        case KEY_F3:
            return true;
        case KEY_F6:
        case KEY_F7:
        case KEY_F8:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_PGUP:
        case KEY_PGDN:
            return true;  // type 9 by name; types 5 and 15 as the zero-character keys F6-PgDn
        case KEY_ALT_F7:
            return type == FieldType::option_jack;
        default:
            return false;
    }
}

}  // namespace

KeyCode edit_option_number(Console& console, FormState& state, const FieldDef& field,
                           std::span<char> cell) {
    Screen& s = console.screen;
    const detail::NumberPart part = detail::number_part(field.type);
    const int x = field.option_column, y = field.option_row;
    const int area_last = detail::option_area_last(field);
    int choice = cell_text(cell).empty() ? kNoChoice : detail::choice_of(cell);
    // A cell too short to hold a number gets an empty span, since subspan past the end is
    // undefined.
    std::span<char> number = cell.size() > detail::kNumberPosition
                                 ? cell.subspan(detail::kNumberPosition)
                                 : std::span<char>{};
    KeyCode key = KEY_NONE;
    for (;;) {
        if (choice == kNoChoice)
            s.put_text(std::string(static_cast<std::size_t>(area_last + 1), ' '), attr::normal, x,
                       y);
        else
            s.put_text(detail::option_of(field, choice), attr::normal, x, y);
        if (choice == 1) {
            s.put_text(detail::cell_part(cell, detail::kNumberPosition, part.width), attr::normal,
                       x + part.offset, y);
            detail::prompt_row(console, prompt::numeric);
            detail::option_attr(console, field, 0, part.label_last, attr::reverse);
            key = edit_line(console, state, number, static_cast<int>(part.width), charset::digits,
                            x + part.offset, y, LineMode::sub_field);
        } else {
            detail::prompt_row(console, prompt::select);
            detail::option_attr(console, field, 0, area_last, attr::reverse);
            key = detail::read_key_on_option(console, field);
        }
        detail::option_attr(console, field, 0, area_last, attr::normal);
        // Must be tested before the toggle: kNoChoice is -1, and -1 ^ 1 gives -2, which is neither
        // an option nor the blank state.
        if ((key == KEY_SPACE || key == KEY_BS) && choice == kNoChoice) {
            choice = first_choice(cell, key, part);
        } else if (key == KEY_SPACE || key == KEY_BS) {
            // Flips 0 and 1 without clearing the number, so toggling away and back shows the same
            // digits again.
            choice ^= 1;
        } else if (key == KEY_F4) {
            show_help(console, state, field.help_page, field.help_item);
        } else if (ends_option_number(key, field.type)) {
            break;
        }
    }
    // With no choice made nothing is written, so passing through a blank field leaves its cell as
    // it was.
    if (choice != kNoChoice) detail::set_cell_char(cell, 0, static_cast<char>('0' + choice));
    detail::finish(console, field, area_last);
    return key;
}

}  // namespace e7700
