// SPDX-License-Identifier: MIT
// The process environment as a lookup: subsystems that read settings from it (the COM ports,
// the trace, the drive letters) take one as a parameter, so that tests hand in their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace e7700 {

// The value of a variable, or nothing when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(std::string_view name)>;

// The environment of this process.
EnvironmentReader process_environment();

}  // namespace e7700
