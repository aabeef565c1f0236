// The main screen until the menu tree takes its place: the fixed frame, ended by F8.
#pragma once

#include "shell/tool.h"

namespace e7700 {

void run_main_frame(Tool& tool);

}  // namespace e7700
