// SPDX-License-Identifier: MIT
#include "maint/detail/answer_entry.h"

#include "console/keyboard.h"
#include "forms/field_editors.h"

namespace e7700 {

KeyCode edit_answer(TestSession& session, AnswerText& answer, EntryCell cell, CharSet accepted) {
    return edit_line(session.console, session.forms, answer.text, 1, accepted, cell.column,
                     cell.row, LineMode::dialog);
}

char take_answer(TestSession& session, AnswerText& answer, EntryCell cell, CharSet accepted,
                 OtherKeys others) {
    // Enter on a blank answer just edits again, without a beep. Any other key that ends the edit,
    // F8 included, never leaves this loop; it beeps or is ignored as the caller chose.
    for (;;) {
        const KeyCode key = edit_answer(session, answer, cell, accepted);
        if (key == KEY_ENTER) {
            if (answer.value() != ' ') return answer.value();
        } else if (others == OtherKeys::beep) {
            beep(session.console);
        }
    }
}

}  // namespace e7700
