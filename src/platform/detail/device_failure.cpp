// SPDX-License-Identifier: MIT
#include "platform/detail/device_failure.h"

#include <grp.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace e7700::detail {
namespace {

// The name of group `gid`, or empty.
std::string group_name(gid_t gid) {
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    // An unknown group is reported as success with a null `found`, so both are checked. An entry
    // too long for the buffer also ends as an empty name.
    if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr)
        return {};
    // The name points into the local buffer, so it is copied into the returned string.
    return found->gr_name;
}

// A file that cannot be opened gives an empty text, in which lock_holder then finds no lock.
std::string file_text(const char* path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string device_failure_text(int error, std::string_view group, std::optional<long> holder) {
    if (error == EBUSY || error == EWOULDBLOCK)
        return holder ? "in use by PID " + std::to_string(*holder) : "in use by another program";
    std::string text = ::strerror(error);
    // Serial devices belong to a group (dialout on Debian) whose members may open them.
    if ((error == EACCES || error == EPERM) && !group.empty() && group != "root")
        text += " (add yourself to the " + std::string(group) + " group and log in again)";
    return text;
}

std::optional<long> lock_holder(std::string_view proc_locks, dev_t dev, ino_t ino) {
    // "1: FLOCK  ADVISORY  WRITE 1234 00:1e:3 0 EOF"; a waiter's line has "->" after the
    // number and is not the holder.
    std::istringstream lines{std::string(proc_locks)};
    for (std::string line; std::getline(lines, line);) {
        char kind[16], mode[16], access[16];
        long pid = 0;
        unsigned major_number = 0, minor_number = 0;
        unsigned long inode = 0;
        // Seven conversions count, as %*d stores nothing. Device numbers are hexadecimal and the
        // inode decimal: 00:1e:3 is major 0, minor 30, inode 3. A waiter's "->" shifts the words
        // by one, so %ld meets the access word and the line is skipped. The width 15 leaves room
        // for the terminating NUL.
        if (std::sscanf(line.c_str(), "%*d: %15s %15s %15s %ld %x:%x:%lu", kind, mode, access, &pid,
                        &major_number, &minor_number, &inode) != 7)
            continue;
        if (std::string_view(kind) == "FLOCK" && major_number == ::major(dev) &&
            minor_number == ::minor(dev) && inode == ino)
            return pid;
    }
    return std::nullopt;
}

std::string device_failure(int error, const std::string& path) {
    struct stat st {};
    // Without the file's data neither group nor holder can be looked up, so the caller's error is
    // told plainly, not the one from stat.
    if (::stat(path.c_str(), &st) != 0) return ::strerror(error);
    std::optional<long> holder;
    // Only a busy device has a holder worth naming; for other errors the lock list is not read.
    if (error == EBUSY || error == EWOULDBLOCK)
        holder = lock_holder(file_text("/proc/locks"), st.st_dev, st.st_ino);
    return device_failure_text(error, group_name(st.st_gid), holder);
}

}  // namespace e7700::detail
