// SPDX-License-Identifier: MIT
// The card file of e7700-pbxsim (--cards FILE): a small JSON document describing the cards of
// each unit, the telephones on the extension ports, failing circuits and fixed replies.
// docs/simulator.md describes the format; every mistake in a file is reported with where it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sim/card_installation.h"

namespace e7700::sim {

// The installation a JSON text describes; nothing, with `error` set, when it is not valid.
std::optional<CardInstallation> parse_card_file(std::string_view json, std::string& error);
// The same from a file (a regular file of at most 1 MiB).
std::optional<CardInstallation> load_card_file(const std::filesystem::path& path,
                                               std::string& error);

}  // namespace e7700::sim
