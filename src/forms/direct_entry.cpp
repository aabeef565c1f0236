// SPDX-License-Identifier: MIT
// Direct entry and the line editor: typed text fields over the shared edit buffer.
#include "console/keyboard.h"
#include "forms/detail/entry_buffer.h"
#include "forms/field_editors.h"
#include "forms/help.h"
#include "forms/text_cells.h"

namespace e7700 {
namespace {

using detail::EntryBuffer;

// Runs two key loops that edit the text of a cell through an EntryBuffer. Each loop reads a key,
// deals first with the keys that end the edit, and passes the others to a switch whose default
// hands them to shared_edit_key; when that returns false, the text is stored and KEY_RIGHT goes
// back. Direct entry reports Tab as Enter and opens help itself, while the line editor returns an
// ending key as it was read, F4 included.
void write_prompt(Console& console, std::string_view prompt) {
    console.screen.clear_row(24);
    console.screen.put_text(prompt, attr::normal, 1, 24);
}

// The scan-code range takes in F4, so help is left to the caller. The test for a zero character
// keeps out a key that carries a character along with a scan code in that range.
bool leaves_line_editor(KeyCode key) {
    switch (key) {
        case KEY_ESC:
        case KEY_SHIFT_TAB:
        case KEY_TAB:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_PGUP:
        case KEY_PGDN:
            return true;
        default:
            return key_char(key) == 0 && key_scan(key) >= key_scan(KEY_F1) &&
                   key_scan(key) <= key_scan(KEY_F8);
    }
}

}  // namespace

// F4 is not in the list because edit_direct answers it with help and goes on editing.
bool ends_direct_entry(KeyCode key) {
    switch (key) {
        case KEY_F1:
        case KEY_F2:
        case KEY_F3:
        case KEY_F5:
        case KEY_F6:
        case KEY_F7:
        case KEY_F8:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_PGUP:
        case KEY_PGDN:
        case KEY_ALT_F7:
        case KEY_HIDDEN_SEQUENCE:
            return true;
        default:
            return false;
    }
}

KeyCode edit_direct(Console& console, FormState& state, std::span<char> cell, const FieldDef& field,
                    bool show_cursor) {
    if (!field.stepped()) write_prompt(console, field.prompt);
    EntryBuffer buffer(console, cell, field.width, field.charset, field.entry_column,
                       field.entry_row);
    for (;;) {
        const KeyCode key = buffer.read(show_cursor);
        if (key == KEY_ENTER || key == KEY_TAB) {
            buffer.store();
            return KEY_ENTER;
        }
        // Tested before the switch, so that these keys never reach shared_edit_key, where a false
        // result would turn them into KEY_RIGHT.
        if (ends_direct_entry(key)) {
            buffer.store();
            return key;
        }
        switch (key) {
            case KEY_F4:
                show_help(console, state, field.help_page, field.help_item);
                break;
            // Shift+Tab acts as Left here: it moves within the text and leaves the field only when
            // the position is already 0.
            case KEY_LEFT:
            case KEY_SHIFT_TAB:
                if (buffer.pos() == 0) {
                    buffer.store();
                    return KEY_LEFT;
                }
                buffer.step_left();
                break;
            case KEY_BS:
                if (!buffer.backspace()) beep(console);
                break;
            default:
                if (!detail::shared_edit_key(buffer, key)) {
                    buffer.store();
                    return KEY_RIGHT;
                }
        }
    }
}

KeyCode edit_direct(Console& console, FormState& state, std::span<char> cell,
                    const ScreenDef& screen, int field, bool show_cursor) {
    // The index is not checked here, and a negative one would become a huge std::size_t in the
    // cast.
    return edit_direct(console, state, cell, field_def(screen, static_cast<std::size_t>(field)),
                       show_cursor);
}

KeyCode edit_line(Console& console, FormState&, std::span<char> target, int width, CharSet charset,
                  int column, int row, LineMode mode) {
    // A sub-field is a part of a compound cell: it is put back in place, so that the parts
    // after it keep their places and the cell its whole text.
    EntryBuffer buffer(console, target, width, charset, column, row,
                       mode == LineMode::sub_field ? detail::StoredText::in_place
                                                   : detail::StoredText::terminated);
    for (;;) {
        const KeyCode key = buffer.read(true);
        if (leaves_line_editor(key) || key == KEY_ENTER) {
            buffer.store();
            return key;
        }
        switch (key) {
            case KEY_BS:
                // A sub-field returns without storing because its caller may replace the text: the
                // flexible-key editor answers this key by changing the kind and rewriting the
                // cell.
                if (buffer.pos() <= 0) {
                    if (mode == LineMode::sub_field) return KEY_BS;
                    beep(console);
                } else {
                    buffer.backspace();
                }
                break;
            case KEY_SPACE:
                // Leaves a sub-field at any position, so a blank cannot be typed there. In dialog
                // mode neither test holds and the key is dropped.
                if (mode == LineMode::sub_field) return KEY_SPACE;
                if (mode == LineMode::text) buffer.typed(key);
                break;
            case KEY_LEFT:
                if (buffer.pos() == 0) {
                    buffer.store();
                    return KEY_LEFT;
                }
                buffer.step_left();
                break;
            default:
                if (!detail::shared_edit_key(buffer, key)) {
                    buffer.store();
                    return KEY_RIGHT;
                }
        }
    }
}

}  // namespace e7700
