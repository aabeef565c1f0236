#include "support/temp_dir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace e7700::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "e7700-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace e7700::testing
