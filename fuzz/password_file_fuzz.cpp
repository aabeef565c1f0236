// SPDX-License-Identifier: MIT
// libFuzzer target: e7700ctl's password file (--password-file), whatever it holds. A password
// it gives is one the PBX can take: 4 to 7 digits.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "cli/password.h"
#include "fuzz/support/tool_on_line.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    const auto path = fuzz::work_directory() / "password";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ::chmod(path.c_str(), 0600);
    std::string error;
    const auto secret = ctl::read_password_file(path, error);
    if (!secret) {
        require(!error.empty());
        return 0;
    }
    const auto usable = ctl::usable_password(secret->text(), error);
    if (!usable) {
        require(!error.empty());
        return 0;
    }
    const std::string_view digits = usable->text();
    require(digits.size() >= 4 && digits.size() <= 7);
    require(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }));
    return 0;
}
