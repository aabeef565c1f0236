// SPDX-License-Identifier: MIT
#include "platform/private_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace e7700 {

// Modes are set through the open descriptor but read by path with stat, which follows a symbolic
// link to its target.
bool make_private(int fd) {
    return ::fchmod(fd, kPrivateFileMode) == 0;
}

void take_attributes_of(const std::filesystem::path& existing, int fd) {
    struct stat st {};
    if (::stat(existing.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // The owner goes first: a change of owner can clear the set-user-ID and set-group-ID bits,
    // which fchmod then sets again.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Not permitted for other owners: the file keeps ours.
    }
    ::fchmod(fd, st.st_mode & 07777);
}

std::optional<mode_t> kept_permissions(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st.st_mode & 07777;
}

}  // namespace e7700
