// SPDX-License-Identifier: MIT
// The editors of fields that hold several values in one cell: an option with a number
// (types 5, 15) or a jack (type 9), a time of day (10), an hour (11) and a flexible key
// (6, 7, 8). Each walks its sub-fields with the line editor in sub-field mode, returns the
// key that ended it, and leaves the cursor hidden, row 24 cleared and the option area normal.
#pragma once

#include <span>

#include "console/console.h"
#include "forms/form_state.h"
#include "forms/screen_def.h"

namespace e7700 {

// Space and Backspace switch between the disabled option and the option with the number.
KeyCode edit_option_number(Console& console, FormState& state, const FieldDef& field,
                           std::span<char> cell);
// Enter/Right walk hours -> minutes -> AM/PM and leave from the last; Left walks back.
KeyCode edit_time(Console& console, FormState& state, const FieldDef& field, std::span<char> cell);
KeyCode edit_hour(Console& console, FormState& state, const FieldDef& field, std::span<char> cell);
// Space and Backspace change the key kind among those the type offers; the kind's
// sub-fields are edited in turn.
KeyCode edit_flexible_key(Console& console, FormState& state, const FieldDef& field,
                          std::span<char> cell, FieldType type);

// The kind that Space (next) or Backspace (previous) gives on a flexible key of `type`.
int next_key_kind(int kind, FieldType type);
int previous_key_kind(int kind, FieldType type);

}  // namespace e7700
