// SPDX-License-Identifier: MIT
// The menu tree below the main menu: each menu is its screen and a table of what its items open.
#pragma once

#include "shell/tool.h"

namespace e7700 {

void programming_menu(Tool& tool);
void line_menu(Tool& tool);
void station_menu(Tool& tool);
void system_menu(Tool& tool);
void toll_restriction_menu(Tool& tool);
void ars_menu(Tool& tool);
void aux_ports_menu(Tool& tool);
void management_menu(Tool& tool);
void connect_menu(Tool& tool);
void other_function_menu(Tool& tool);
void option_menu(Tool& tool);

}  // namespace e7700
