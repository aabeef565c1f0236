// SPDX-License-Identifier: MIT
// Start-up and shutdown: the banner, the option check, the terminal check, the run between.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/tool.h"

namespace e7700 {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitRefused = 1;

// The command line: nothing, or "/MDA" in any letter case first (further arguments ignored).
// The monochrome flag, or nothing for a bad first argument.
std::optional<bool> parse_options(std::span<const std::string_view> arguments);

// What `--version` or `--help` as the first argument prints instead of starting the tool (every
// Linux user tries them); nothing for any other command line.
std::optional<std::string> information_text(std::span<const std::string_view> arguments);

// The process entry: returns the exit code.
int run_program(int argc, char** argv);

// The shell between start-up and shutdown; returns when the user quits.
void run_application(Tool& tool, std::ostream& out);

// Leaves the screen as the user had it: the link released, a blank screen, a block cursor,
// the previous video mode.
void shut_down(Tool& tool);

}  // namespace e7700
