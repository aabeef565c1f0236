// SPDX-License-Identifier: MIT
// The field editors: direct entry for typed text fields (types 1 and 4, menu entries), the
// selector for option indexes (types 2, 13, 14) and the line editor for sub-fields and
// one-line dialogs. Each returns the key that ended the edit and leaves the cursor hidden.
#pragma once

#include <span>

#include "console/console.h"
#include "forms/form_state.h"
#include "forms/screen_def.h"

namespace e7700 {

// Edits `field`'s text in `cell` at (entry_column, entry_row), `width` characters of its
// charset. Returns KEY_ENTER (also for Tab), KEY_LEFT (also for Shift+Tab) at the start,
// KEY_RIGHT past the text, or F1-F3, F5-F8, Up, Down, PgUp, PgDn, Alt+F7 or
// KEY_HIDDEN_SEQUENCE; the cell is stored on each of them. F4 opens the field's help.
// Fields without row step write their prompt on row 24 first.
// The keys besides Enter and Tab that end a direct-entry field with its text stored.
bool ends_direct_entry(KeyCode key);

KeyCode edit_direct(Console& console, FormState& state, std::span<char> cell, const FieldDef& field,
                    bool show_cursor);
KeyCode edit_direct(Console& console, FormState& state, std::span<char> cell,
                    const ScreenDef& screen, int field, bool show_cursor);

// Edits the option index of a selecting field: Space and Backspace step through the options
// (wrapping), Enter, Tab, Shift+Tab and the arrows return un-highlighted, F1-F3, F5-F8, PgUp,
// PgDn and Alt+F7 return; F4 opens help, other keys beep.
KeyCode edit_selector(Console& console, FormState& state, const FieldDef& field, int& index);

enum class LineMode {
    dialog = 0,     // Space is ignored (it still marks the page changed)
    text = 1,       // Space is a character
    sub_field = 2,  // Space, and Backspace at the start, go back to the caller unstored
};

// Edits `width` characters of `target` at (column, row). Returns Esc, Tab, Shift+Tab, F1-F8,
// Up, Down, PgUp, PgDn, Enter (stored), KEY_LEFT at the start, KEY_RIGHT past the text
// (stored), and in sub-field mode KEY_SPACE or KEY_BS (not stored). `target` must hold
// width + 1 bytes; a shorter one narrows the edit. In sub-field mode the text is stored in
// place, padded with blanks to the width and without a terminator, so that the rest of the
// compound cell stays as it was. It takes the form state as every editor does, though it hands
// F4 back instead of showing help.
KeyCode edit_line(Console& console, FormState& state, std::span<char> target, int width,
                  CharSet charset, int column, int row, LineMode mode);

}  // namespace e7700
