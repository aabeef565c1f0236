// SPDX-License-Identifier: MIT
// The process's signals. Every signal whose default action ends the process (SIGTERM, SIGHUP,
// SIGINT from outside, SIGUSR1, SIGALRM, SIGXCPU, a crash, ...) first puts the terminal back and
// removes the pending temporary files, so that the user's shell is never left raw and in the
// alternate screen and no half-written file stays behind. SIGPIPE and SIGXFSZ are ignored: the
// write then fails with an error the caller reports.
#pragma once

#include <span>
#include <string>

namespace e7700 {

// SIGPIPE and SIGXFSZ ignored; called once at start-up.
void ignore_write_signals();

// Remembers the terminal's current settings on `tty_fd` and the escape sequence that undoes
// full-screen mode, and installs the handlers. Call before changing the terminal.
void install_terminal_restore(int tty_fd);

// The sequence written on the way out (leave the alternate screen, normal cursor, plain text).
void set_terminal_reset_sequence(const std::string& sequence);

// Normal end: the handlers are no longer needed.
void remove_terminal_restore();

// What every fatal end undoes besides the terminal: the open serial lines' settings put back
// and the pending files removed. Async-signal-safe.
void undo_on_fatal_end() noexcept;

// The signals the handlers catch: every one whose default action ends the process (those that
// cannot be caught aside), the real-time signals included.
std::span<const int> fatal_signals();

}  // namespace e7700
