// SPDX-License-Identifier: MIT
// The .DBD files the commands read: loaded into an image through the database file routines,
// with what info reports about them. Only a complete file is data a command works on: one of
// at least the 51,502 bytes of the layout whose configuration word is 0, 1 or 2 (a save over a
// longer file keeps its tail).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/exit_status.h"
#include "cli/reporter.h"
#include "sysdata/image.h"

namespace e7700::ctl {

struct DatabaseInput {
    std::unique_ptr<SystemDataImage> image;  // loaded from a complete file, else empty
    std::string comment;                     // the 30 characters as stored (CP437)
    std::uintmax_t bytes = 0;
    std::uint16_t configuration = 0;
    bool complete = false;
};

// Loads the file. Nothing when it cannot be read at all (missing, not a regular file, no
// ".DBD" in its name), with the reason reported.
std::unique_ptr<DatabaseInput> read_database_input(const std::filesystem::path& path,
                                                   Reporter& reporter);

// The same for a command that works on the data: an incomplete file is refused too.
std::unique_ptr<DatabaseInput> read_complete_database(const std::filesystem::path& path,
                                                      Reporter& reporter);

// A comment as UTF-8 text, its trailing blanks removed.
std::string comment_text(const std::string& comment);

// "master unit only", "slave unit only", "master and slave units", or "unknown (N)".
std::string configuration_text(std::uint16_t configuration);

}  // namespace e7700::ctl
