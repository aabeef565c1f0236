// SPDX-License-Identifier: MIT
// How e7700ctl ends: one exit status for each way a command can end, so that a script or cron
// can tell a wrong password from a dead line. The README and e7700ctl(1) list them.
#pragma once

#include <string_view>

#include "link/connection.h"

namespace e7700::ctl {

enum class ExitStatus : int {
    ok = 0,
    differences = 1,       // diff: the files differ; check: a page does not pass
    usage = 2,             // a bad command line; every error of diff (as diff(1) does)
    line_unavailable = 3,  // the line could not be opened (no device, in use, connection refused)
    no_answer = 4,         // no proper answer to the login, or the modem could not call
    wrong_password = 5,
    another_terminal = 6,  // another terminal is logged in to the PBX
    communication = 7,     // the transfer failed: no reply, a refusal, the line lost
    cannot_write = 8,      // the output file could not be written; an old file stays as it was
    cannot_read = 9,       // an input file is missing, unreadable or not a complete .DBD
    not_confirmed = 10,    // restore: not confirmed
    no_password = 11,      // no usable password (see --password-file)
    site_failed = 12,      // backup-all: a site was not backed up
    check_refused = 13,    // restore --strict: a page of the file does not pass its check
    setting_refused = 14,  // apply: a value or a page was refused; nothing written
    interrupted = 130,     // stopped by Ctrl+C, SIGTERM or a hang-up
};

constexpr int exit_code(ExitStatus status) {
    return static_cast<int>(status);
}

// The status of a connection attempt that did not succeed.
ExitStatus exit_status_for(ConnectResult result);

// What the status means, for messages: "wrong password".
std::string_view describe(ExitStatus status);

}  // namespace e7700::ctl
