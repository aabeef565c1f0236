// SPDX-License-Identifier: MIT
// DOS-style paths of Disk File Management on a Linux file system. A drive letter stands for a
// directory: A: is the tool's working directory, another letter X: the directory named by the
// environment variable E7700_DRIVE_X; an unmapped letter, or one whose directory does not
// exist, is a missing drive. "\" and "/" both separate; the components of a path and the
// "*.DB?" pattern match names without regard to letter case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace e7700::detail {

// The working directory string of a directory text: every blank removed and a backslash added
// when it does not end in one ("" gives "\").
std::string working_directory(std::string_view directory_text);

// A text with every blank removed.
std::string without_blanks(std::string_view text);

// The drive letter a path names (upper case), or 'A' when it names none.
char drive_of(std::string_view dos_path);

// The directory of a drive, or nothing when the drive is missing.
std::optional<std::filesystem::path> drive_directory(char drive,
                                                     const std::filesystem::path& current_dir,
                                                     const EnvironmentReader& environment);

// The Linux path of a DOS path: the drive's directory followed by the components, each one
// replaced by the name of an existing entry that matches it without regard to case (an exact
// match first). Components that match nothing stay as typed. Nothing when the drive is missing.
std::optional<std::filesystem::path> resolve_dos_path(std::string_view dos_path,
                                                      const std::filesystem::path& current_dir,
                                                      const EnvironmentReader& environment);

// True when a file name matches "*.DB?" in any letter case: an extension of "DB" and at most
// one more character after the last dot.
bool matches_database_pattern(std::string_view name);

}  // namespace e7700::detail
