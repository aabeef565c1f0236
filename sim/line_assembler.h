// SPDX-License-Identifier: MIT
// Collects received bytes into text lines. CR or LF ends a line; an LF right after a CR is
// part of that CR's line end; NUL, XON and XOFF bytes are dropped. A line keeps at most kMaxLine
// characters: the rest of a longer line is dropped (and the line marked overlong), so no input can
// make it grow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace e7700::sim {

class LineAssembler {
  public:
    static constexpr std::size_t kMaxLine = 1023;

    struct Line {
        std::string text;
        bool overlong = false;
        bool ended_by_cr = false;
    };

    // Feeds one byte; gives the line it completes, if any.
    std::optional<Line> feed(std::uint8_t byte);
    // Forgets a partial line and any pending CR.
    void reset();
    bool partial() const { return !text_.empty() || overlong_; }

  private:
    std::string text_;
    bool overlong_ = false;
    bool after_cr_ = false;
};

}  // namespace e7700::sim
