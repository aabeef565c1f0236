// SPDX-License-Identifier: MIT
#include "fuzz/support/tool_on_line.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace e7700::fuzz {
namespace {

// Made on first use, removed with everything in it when the process ends.
struct OwnDirectory {
    OwnDirectory() {
        std::string pattern = std::filesystem::temp_directory_path() / "e7700-fuzz.XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~OwnDirectory() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

std::filesystem::path work_directory() {
    static const OwnDirectory dir;
    return dir.path.empty() ? std::filesystem::path(".") : dir.path;
}

}  // namespace e7700::fuzz
