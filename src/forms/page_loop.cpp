// SPDX-License-Identifier: MIT
#include "forms/page_loop.h"

#include "console/keyboard.h"
#include "forms/compound_editors.h"
#include "forms/draw_screen.h"
#include "forms/field_editors.h"
#include "forms/key_sets.h"

namespace e7700 {
namespace {

// Fields that a move passes over without stopping.
bool passed_over(const FieldDef& field, UnitRules units) {
    // Covers only the types that navigate skips by itself. A move can still land on another field
    // without an editor, and page_loop then repeats the move.
    switch (field.type) {
        case FieldType::placeholder:
            return true;
        case FieldType::selecting_unless_slave_only:
        case FieldType::selecting_unless_master_only:
            return field_dashed(field, units);
        default:
            return false;
    }
}

// Treats the grid as one index running line by line, with i in 0 to n - 1. Vertical wrapping keeps
// the column: with n = 12 and 3 fields per line, Down from 10 gives 13 - 12 = 1, and Up from 1
// gives -2 + 12 = 10.
int step(KeyCode key, int i, int n, int fields_per_line) {
    switch (key) {
        case KEY_ENTER:
        case KEY_TAB:
        case KEY_RIGHT:
            return i + 1 < n ? i + 1 : 0;
        case KEY_SHIFT_TAB:
        case KEY_LEFT:
            return i > 0 ? i - 1 : n - 1;
        case KEY_DOWN:
            return i + fields_per_line < n ? i + fields_per_line : i + fields_per_line - n;
        case KEY_UP:
            return i - fields_per_line >= 0 ? i - fields_per_line : i - fields_per_line + n;
        default:
            return i;
    }
}

// Edits the field with its editor; false when the field has none (or is dashed).
bool edit_field(Console& console, FormState& state, const FieldDef& field, std::span<char> c,
                UnitRules units, KeyCode& key) {
    // Returning false leaves key untouched, so the caller's next move repeats the last one in the
    // same direction.
    if (field_dashed(field, units)) return false;
    switch (field.type) {
        case FieldType::bracketed_entry:
        case FieldType::plain_entry:
            key = edit_direct(console, state, c, field, true);
            return true;
        case FieldType::selecting:
        case FieldType::selecting_unless_slave_only:
        case FieldType::selecting_unless_master_only: {
            // The selector works on an int, so the index is taken out of the cell and stored back
            // whichever key ended the edit, F8 included.
            int index = cell_index(c);
            key = edit_selector(console, state, field, index);
            set_cell_index(c, index);
            return true;
        }
        case FieldType::option_number:
        case FieldType::option_number_per_unit:
        case FieldType::option_jack:
            key = edit_option_number(console, state, field, c);
            return true;
        case FieldType::time_of_day:
            key = edit_time(console, state, field, c);
            return true;
        case FieldType::hour:
            key = edit_hour(console, state, field, c);
            return true;
        case FieldType::flexible_key:
        case FieldType::flexible_key_restricted:
        case FieldType::flexible_key_more_restricted:
            key = edit_flexible_key(console, state, field, c, field.type);
            return true;
        default:
            return false;
    }
}

}  // namespace

KeyCode navigate(const ScreenDef& screen, KeyCode key, int& current, int lines, int fields_per_line,
                 UnitRules units) {
    const int n = lines * fields_per_line;
    if (lines <= 0 || fields_per_line <= 0) return key;
    if (current < 0 || current >= n) current = 0;
    int i = step(key, current, n, fields_per_line);
    // Keys that do not move stop here, before the skipping loop, so a function key leaves the user
    // on the field where it was pressed.
    if (i == current) return key;
    // At most one round: a page of nothing but skipped fields ends where the round ends.
    for (int guard = 0;
         guard < n && passed_over(field_def(screen, static_cast<std::size_t>(i)), units); ++guard)
        i = step(key, i, n, fields_per_line);
    current = i;
    return key;
}

KeyCode page_loop(Console& console, FormState& state, const ScreenDef& screen,
                  const ScreenTextBuffer& cells, int lines, int fields_per_line, int& current,
                  UnitRules units) {
    const int n = lines > 0 && fields_per_line > 0 ? lines * fields_per_line : 0;
    if (current < 0 || current >= n) current = 0;
    // A page entered on a field without editor moves on forwards.
    KeyCode key = KEY_ENTER;
    // Guards against spinning forever on a page without editable fields. With n = 4, four failures
    // in a row still move on, and the fifth waits for a key. The count then stays above n, so each
    // further failure waits too, until an editor runs and resets it.
    int passed = 0;  // fields in a row without editor
    for (;;) {
        const auto i = static_cast<std::size_t>(current);
        if (edit_field(console, state, field_def(screen, i), cell(cells, i), units, key)) {
            passed = 0;
        } else if (++passed > n) {
            // Nothing on the page can be edited: only the keys of the key set do anything.
            key = read_key(console);
        }
        // Moving before the end test is harmless to current: the keys that have a key-set bit are
        // not among the move keys, so step returns the same index for them.
        navigate(screen, key, current, lines, fields_per_line, units);
        if (key_ends_page(state, key)) return key;
    }
}

KeyCode edit_screen(Console& console, FormState& state, const ScreenDef& screen,
                    const ScreenTextBuffer& cells, int lines, int fields_per_line, int& current,
                    UnitRules units) {
    // Draws the whole page once; page_loop itself draws nothing and leaves later changes on screen
    // to the field editors.
    draw_screen(console, state, screen, cells, units);
    return page_loop(console, state, screen, cells, lines, fields_per_line, current, units);
}

}  // namespace e7700
