// SPDX-License-Identifier: MIT
// Running another program and waiting for it: found on PATH, given its arguments as they are
// (no shell sees them), in a folder of the caller's choice, with this process's environment,
// standard input from /dev/null and its standard output and error collected together.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e7700 {

struct ChildResult {
    int status = -1;     // its exit status; -1 when it could not be started or did not exit
    std::string output;  // what it wrote on standard output and standard error
};

// `arguments` starts with the program's name.
ChildResult run_program(const std::vector<std::string>& arguments,
                        const std::filesystem::path& folder);

}  // namespace e7700
