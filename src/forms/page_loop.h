// SPDX-License-Identifier: MIT
// The page loop: moves the user from field to field of a page laid out as a grid of
// lines x fields_per_line, hands each field to its editor and returns on a key of the
// current key set.
#pragma once

#include "console/console.h"
#include "forms/form_state.h"
#include "forms/screen_def.h"
#include "forms/text_cells.h"
#include "sysdata/units.h"

namespace e7700 {

// Edits the page until a key of the current key set is pressed; returns that key with
// `current` on the field where it was pressed. Placeholders, dashed conditional fields and
// other fields without an editor are passed over in the direction of the last move.
KeyCode page_loop(Console& console, FormState& state, const ScreenDef& screen,
                  const ScreenTextBuffer& cells, int lines, int fields_per_line, int& current,
                  UnitRules units);

// draw_screen, then page_loop on the same cells.
KeyCode edit_screen(Console& console, FormState& state, const ScreenDef& screen,
                    const ScreenTextBuffer& cells, int lines, int fields_per_line, int& current,
                    UnitRules units);

// The move rule: Enter, Tab and Right go to the next field (the last wraps to the first),
// Shift+Tab and Left to the previous, Down and Up to the same field of the next or previous
// line (wrapping to the first or last line); other keys stay. A move goes on over
// placeholders and dashed selecting fields (types 12, 13, 14). Returns the key.
KeyCode navigate(const ScreenDef& screen, KeyCode key, int& current, int lines, int fields_per_line,
                 UnitRules units);

}  // namespace e7700
