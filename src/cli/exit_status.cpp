// SPDX-License-Identifier: MIT
#include "cli/exit_status.h"

namespace e7700::ctl {

// Maps the result of a connection attempt to the status the program ends with, and a status to the
// few words that messages use for it. Both are plain switches without a default label, so a value
// that no case names drops out to the return behind the switch. The first mapping merges several
// results into one status, so the exact result cannot be told from the status afterwards.
ExitStatus exit_status_for(ConnectResult result) {
    switch (result) {
        case ConnectResult::connected:
            return ExitStatus::ok;
        case ConnectResult::port_error:
        case ConnectResult::settings_refused:
            return ExitStatus::line_unavailable;
        // A modem that cannot be set up or cannot call counts as silence from the PBX: all three
        // end as status 4.
        case ConnectResult::no_proper_answer:
        case ConnectResult::modem_init_error:
        case ConnectResult::modem_connect_error:
            return ExitStatus::no_answer;
        case ConnectResult::password_refused:
            return ExitStatus::wrong_password;
        case ConnectResult::user_aborted:
            return ExitStatus::interrupted;
        case ConnectResult::another_terminal:
            return ExitStatus::another_terminal;
    }
    // No default label stands above, so a compiler that warns about unhandled enumerators can
    // point at a ConnectResult added without a case.
    return ExitStatus::no_answer;
}

// The views point at string literals and stay valid for the whole run.
std::string_view describe(ExitStatus status) {
    switch (status) {
        case ExitStatus::ok:
            return "done";
        case ExitStatus::differences:
            return "the files differ";
        case ExitStatus::usage:
            return "bad command line";
        case ExitStatus::line_unavailable:
            return "cannot open the line";
        case ExitStatus::no_answer:
            return "no answer from the PBX";
        case ExitStatus::wrong_password:
            return "wrong password";
        case ExitStatus::another_terminal:
            return "another terminal is connected to the PBX";
        case ExitStatus::communication:
            return "communication error";
        case ExitStatus::cannot_write:
            return "cannot write the file";
        case ExitStatus::cannot_read:
            return "cannot read the file";
        case ExitStatus::not_confirmed:
            return "not confirmed";
        case ExitStatus::no_password:
            return "no password";
        case ExitStatus::site_failed:
            return "a site was not backed up";
        case ExitStatus::check_refused:
            return "refused by the screens' checks";
        case ExitStatus::setting_refused:
            return "a setting was refused; nothing written";
        case ExitStatus::interrupted:
            return "interrupted";
    }
    // Keeps the result a usable text even for a number cast to ExitStatus that no enumerator has.
    return "error";
}

}  // namespace e7700::ctl
