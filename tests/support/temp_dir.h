// SPDX-License-Identifier: MIT
// A fresh directory for one test, removed with everything in it afterwards, and whole-file
// reads and writes for the files tests make in it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e7700::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The names in the directory, sorted.
    std::vector<std::string> names() const { return names_of(path_); }
    // The same of any directory.
    static std::vector<std::string> names_of(const std::filesystem::path& directory);

  private:
    std::filesystem::path path_;
};

// The bytes of a file (none when it cannot be read).
std::vector<unsigned char> read_all(const std::filesystem::path& path);
// Makes the file hold exactly `bytes`.
void write_all(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

}  // namespace e7700::testing
