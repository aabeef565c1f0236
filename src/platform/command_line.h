// SPDX-License-Identifier: MIT
// What the programs' command lines (CLI11) share: a usage error told on standard error with the
// program's name in front, as every message of the program is; help and version written to
// standard output with the program's other output, so that a write that fails there is found
// where the rest is checked; and the exit statuses a script expects: 0 for --help and
// --version, 2 for a usage error. Header only: each program links CLI11 itself.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <sstream>
#include <string>

namespace e7700 {

inline constexpr int kUsageExitStatus = 2;

// "PROGRAM: The following argument was not expected: --x" and CLI11's hint after it.
inline void name_usage_errors(CLI::App& app, std::string program) {
    app.failure_message([program](const CLI::App* a, const CLI::Error& e) {
        return program + ": " + CLI::FailureMessage::simple(a, e);
    });
}

// Tells what the parse ended with (help, version or the error) and gives the exit status.
inline int parse_error_status(const CLI::App& app, const CLI::ParseError& e) {
    std::ostringstream out;
    const int code = app.exit(e, out, std::cerr);
    const std::string text = out.str();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return code == 0 ? 0 : kUsageExitStatus;
}

}  // namespace e7700
