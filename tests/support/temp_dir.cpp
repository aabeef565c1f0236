// SPDX-License-Identifier: MIT
#include "support/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace e7700::testing {

// Makes a uniquely named directory under the system's temporary path and removes the whole tree
// when the object dies. The byte readers and writers work on any path, in binary, so line ends
// pass through unchanged.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "e7700-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the real
    // name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::names_of(const std::filesystem::path& directory) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(directory))
        out.push_back(e.path().filename());
    // A directory iterator gives no particular order; sorting lets tests compare with a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<unsigned char> read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void write_all(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace e7700::testing
