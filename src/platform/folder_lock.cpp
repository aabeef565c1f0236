// SPDX-License-Identifier: MIT
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/detail/device_failure.h"

namespace e7700 {
namespace {

// Takes an exclusive lock on a folder in the constructor and drops it by closing the descriptor in
// the destructor. When the lock is taken elsewhere, the folder's device and inode are looked up in
// the system's lock list to name the holder.
std::string proc_locks() {
    std::ifstream in("/proc/locks");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    // Close-on-exec keeps a program started from here from inheriting the descriptor, which would
    // keep the lock alive after this process ends.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = ::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        outcome_ = Outcome::held;
        return;
    }
    const int error = errno;
    if (error != EWOULDBLOCK) {
        reason_ = ::strerror(error);
        return;
    }
    outcome_ = Outcome::busy;
    struct stat st {};
    // If either lookup fails the outcome stays busy, just without a holder.
    if (::fstat(fd_, &st) == 0) holder_ = detail::lock_holder(proc_locks(), st.st_dev, st.st_ino);
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // the hold goes with it
}

}  // namespace e7700
