// SPDX-License-Identifier: MIT
// The test mode's one-character answers: typed with the line editor into the brackets of a
// question, taken when Enter is pressed on a character.
#pragma once

#include <array>

#include "forms/screen_def.h"
#include "forms/tables/test_mode.h"
#include "maint/detail/test_session.h"

namespace e7700 {

// The typed character and its terminating zero; blank until something is typed.
struct AnswerText {
    std::array<char, 2> text{' ', '\0'};
    char value() const { return text[0]; }
};

// One edit of the answer at the cell: the key that ended it (Enter, F8, Esc, ...).
KeyCode edit_answer(TestSession& session, AnswerText& answer, EntryCell cell, CharSet accepted);

enum class OtherKeys { beep, ignore };
// Edits until Enter is pressed with a character in the entry and returns that character; the
// other keys that end the editor beep or are ignored.
char take_answer(TestSession& session, AnswerText& answer, EntryCell cell, CharSet accepted,
                 OtherKeys others);

}  // namespace e7700
