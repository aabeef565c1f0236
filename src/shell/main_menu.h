// SPDX-License-Identifier: MIT
// The main menu: display set-up, the return point for a lost PBX link, the five functions and
// the way out.
#pragma once

#include "shell/tool.h"

namespace e7700 {

// Returns when the user chooses Quit, after the shutdown of the screen.
void main_menu(Tool& tool);

// Item numbers of the main menu.
namespace main_item {
inline constexpr int batch = 1;
inline constexpr int interactive = 2;
inline constexpr int disk_files = 3;
inline constexpr int management = 4;
inline constexpr int connect = 5;
inline constexpr int quit = 6;
}  // namespace main_item

}  // namespace e7700
