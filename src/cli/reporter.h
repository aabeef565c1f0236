// SPDX-License-Identifier: MIT
// What e7700ctl tells its user, all on standard error (standard output carries data only): its
// own messages; with --verbose, each message the tool's layers show on their (unseen) message
// row as it appears; and, when standard error is a terminal, a progress bar for transfers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/terminal_backend.h"

namespace e7700::ctl {

// Where the reporter of one of several sessions at once hands on what it has to tell: each
// message (without the program's name) and each step of a transfer.
struct ReportSinks {
    std::function<void(std::string_view text)> message;
    std::function<void(std::string_view label, std::uint32_t done, std::uint32_t total)> progress;
};

class Reporter {
  public:
    // `progress`: draw the bar (only sensible when `err` is a terminal).
    Reporter(std::FILE* err, bool verbose, bool progress);
    // Into the sinks instead of a file; no bar.
    Reporter(ReportSinks sinks, bool verbose);
    // A reporter for standard error: the bar when it is a terminal.
    static Reporter for_stderr(bool verbose);

    // "e7700ctl: text".
    void error(std::string_view text);
    // The same, with --verbose only.
    void note(std::string_view text);
    bool verbose() const { return verbose_; }
    // The first text `error` told (never a note), or nothing: why a failed run failed.
    std::string_view first_error() const { return first_error_; }

    // The console was presented: a new text on its message row is a message of the tool; the
    // share a screen's transfer tells after it (" 43 %") moves the bar instead.
    void screen(const CellGrid& cells);
    // The last error message of the tool seen on the message row ("Communication error"), or
    // nothing.
    std::string_view tool_error() const { return tool_error_; }

    // A transfer of `total` units has done `done`; the bar is redrawn when it moved.
    void progress(std::string_view label, std::uint32_t done, std::uint32_t total);
    // Takes the bar off the terminal line.
    void end_progress();

  private:
    void tell(std::string_view text);

    std::FILE* err_ = nullptr;
    ReportSinks sinks_;
    bool verbose_;
    bool bar_;
    bool bar_shown_ = false;
    bool share_bar_ = false;  // the bar shows a screen transfer's share of the message row
    int last_percent_ = -1;
    std::string last_row_;
    std::string tool_error_;
    std::string first_error_;
};

}  // namespace e7700::ctl
