// SPDX-License-Identifier: MIT
// The F4 help book: a full-screen viewer over the fixed book of help pages. Every field names
// where to open it (help page id and help item); the user pages through the whole book and F8
// brings back the screen and cursor exactly as they were.
#pragma once

#include "console/console.h"
#include "forms/form_state.h"

namespace e7700 {

// Shows the help for (help_page, help_item) until the user leaves with F8. Help item 0 means
// "no help": with help page 0 as well it beeps, otherwise (the engineering screens carry 99, 0)
// nothing happens. When the screen cannot be saved it beeps and shows nothing.
// The caller goes on editing the same field afterwards.
void show_help(Console& console, int help_page, int help_item);
// The same for an editor of a form: while the help is shown the help viewer's key set is the
// current one, and the form's own key set comes back with the screen.
void show_help(Console& console, FormState& state, int help_page, int help_item);

// Index in the book of the first page whose id is help_page and whose item range holds
// help_item; 0 (the first general page) when there is none.
int find_help_page(int help_page, int help_item);

}  // namespace e7700
