// SPDX-License-Identifier: MIT
// The question before a command changes the PBX: asked on standard error and answered on
// standard input when both are terminals; without a terminal the command line must say --yes.
#pragma once

#include <string_view>

namespace e7700::ctl {

enum class Confirmation { yes, no, no_terminal };

Confirmation confirm(std::string_view question);

}  // namespace e7700::ctl
