// F4 from the editors: opens the help book at a field's help page and item.
#pragma once

#include "console/console.h"

namespace e7700::detail {

void open_help(Console& console, int help_page, int help_item);

}  // namespace e7700::detail
