// SPDX-License-Identifier: MIT
// Ctrl+C, SIGTERM and a hang-up ask a running command to stop rather than kill it, so that the
// PBX is logged out and no file is left half-written: each request becomes an F8 for the link
// layer (a login or a whole read gives up at its next step, as the tool does on F8). A second
// request ends the program at once.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_codes.h"

namespace e7700::ctl {

void install_stop_handlers();
// True once a stop has been asked for.
bool stop_requested();

// Held while a session has a PBX's line. A first stop then says at once, on standard error,
// that the PBX is logged out first and that a second stop ends at once: a PBX that has stopped
// answering keeps the step under way and the logout waiting for their time-outs, a minute in
// which nothing would show that the stop was heard.
class LineHeld {
  public:
    LineHeld();
    ~LineHeld();
    LineHeld(const LineHeld&) = delete;
    LineHeld& operator=(const LineHeld&) = delete;
};
// The notice such a stop writes, without its line end, and how many times it has been written
// (a display that redraws its lines in place must count it among them).
std::string_view stop_notice();
int stop_notices_written();

// One session's keys for the stop requests: an F8 for each request this session has not yet
// been handed. Every session of a command that runs several at once gets its own.
class StopKeys {
  public:
    std::optional<KeyCode> next();

  private:
    int handed_out_ = 0;
};

}  // namespace e7700::ctl
