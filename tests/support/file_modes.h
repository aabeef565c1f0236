// SPDX-License-Identifier: MIT
// Permission bits of written files, and a umask set for the length of a test and put back, so
// that a test of a file's mode does not depend on the umask it was started with.
#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace e7700::testing {

class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t old_;
};

// The file's permission bits, or -1 when it cannot be looked at.
inline int permissions_of(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

}  // namespace e7700::testing
