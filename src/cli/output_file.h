// SPDX-License-Identifier: MIT
// A text output that appears whole or not at all: it is written to a temporary file, which
// then replaces the named file (renamed over it) or is copied to standard output. A failure,
// leaving without commit(), or a signal that ends the program removes the temporary and leaves
// the named file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/pending_files.h"

namespace e7700::ctl {

class OutputFile {
  public:
    // Into `target`, or standard output without one. Nothing, and `error` says why, when no
    // temporary file can be made (for a target: beside it, so that the rename stays on its
    // file system; for standard output: under TMPDIR or /tmp).
    static std::optional<OutputFile> create(const std::optional<std::filesystem::path>& target,
                                            std::string& error);

    // Where the contents are to be written; an empty file when made.
    const std::filesystem::path& path() const { return temporary_.path(); }
    // How the contents go to standard output: as they are, or as a terminal is to show a text
    // of the PBX's character set (TerminalText).
    enum class Copy { bytes, terminal_text };

    // Puts the contents in place; false, and `error` says why, when that failed. A reader that
    // closed standard output early (a pipe into head) gives false with an empty error.
    bool commit(std::string& error, Copy copy = Copy::bytes);

  private:
    OutputFile(std::optional<std::filesystem::path> target, PendingFile temporary)
        : target_(std::move(target)), temporary_(std::move(temporary)) {}

    std::optional<std::filesystem::path> target_;
    PendingFile temporary_;
};

}  // namespace e7700::ctl
