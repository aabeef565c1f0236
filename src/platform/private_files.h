// SPDX-License-Identifier: MIT
// Files that can hold the PBX's system data, its password among it (backups, listings, the
// print file and the temporary files behind them), are their owner's alone when the programs
// make them, whatever the umask; a file that one replaces keeps the permissions it had.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace e7700 {

inline constexpr mode_t kPrivateFileMode = 0600;

// Gives the open file `fd` kPrivateFileMode; false when that failed.
bool make_private(int fd);

// Gives the open file `fd` the permissions and, where that is allowed, the owner of `existing`,
// the file it is to replace (renamed over it); nothing when `existing` is no regular file.
void take_attributes_of(const std::filesystem::path& existing, int fd);

// The permissions of the regular file at `path`, for the file that is to take its place;
// nothing when there is none.
std::optional<mode_t> kept_permissions(const std::filesystem::path& path);

}  // namespace e7700
