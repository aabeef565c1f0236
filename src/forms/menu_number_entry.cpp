// SPDX-License-Identifier: MIT
#include "forms/menu_number_entry.h"

#include "console/messages.h"
#include "forms/field_editors.h"
#include "forms/tables/charsets.h"
#include "forms/text_cells.h"

namespace e7700 {

// Lets the user type a number into a menu's entry field, converts the text to an int and repeats
// until the number is accepted or F8 or the hidden sequence leaves.
int menu_number(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    int n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + (text[i] - '0');
    return n;
}

KeyCode enter_menu_number(Console& console, FormState& state, std::span<char> text,
                          const ScreenDef& screen, int field, int& value) {
    const FieldDef& entry = field_def(screen, static_cast<std::size_t>(field));
    text = text.first(static_cast<std::size_t>(entry.width) + 1);
    // Blanks the entry once per call, before the loop, so a rejected number is not cleared here
    // when editing resumes.
    set_cell_text(text, " ");
    console.screen.clear_row(24);
    console.screen.put_text(prompt::menu_number, attr::normal, 1, 24);
    for (;;) {
        const KeyCode key = edit_direct(console, state, text, entry, true);
        if (key == KEY_F8 || key == KEY_HIDDEN_SEQUENCE) return key;
        if (key != KEY_ENTER) continue;
        const int number = menu_number(cell_text(text));
        const int low_byte = number & 0xFF;  // the entry compares only the low byte
        if (low_byte < entry.minimum || low_byte > entry.count) {
            show_error(console, ErrorCode::input_error);
            continue;
        }
        // Written only on acceptance; on F8 or the hidden sequence the caller's value keeps what
        // it held.
        value = number;
        return KEY_ENTER;
    }
}

}  // namespace e7700
