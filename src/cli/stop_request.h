// SPDX-License-Identifier: MIT
// Ctrl+C, SIGTERM and a hang-up ask a running command to stop rather than kill it, so that the
// PBX is logged out and no file is left half-written: each request becomes an F8 for the link
// layer (a login or a whole read gives up at its next step, as the tool does on F8). A second
// request while the first is pending ends the program at once.
#pragma once

#include <optional>

#include "platform/key_codes.h"

namespace e7700::ctl {

void install_stop_handlers();
// True once a stop has been asked for.
bool stop_requested();

// One session's keys for the stop requests: an F8 for each request this session has not yet
// been handed. Every session of a command that runs several at once gets its own.
class StopKeys {
  public:
    std::optional<KeyCode> next();

  private:
    int handed_out_ = 0;
};

}  // namespace e7700::ctl
