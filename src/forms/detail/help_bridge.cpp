#include "forms/detail/help_bridge.h"

#include "console/keyboard.h"

namespace e7700::detail {

// The help book lands beside the editors; until then a field with help does nothing on F4
// and a field without help (0, 0) beeps, as it will with the book.
void open_help(Console& console, int help_page, int help_item) {
    if (help_page == 0 && help_item == 0) beep(console);
}

}  // namespace e7700::detail
