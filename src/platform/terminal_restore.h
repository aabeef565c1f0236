// Puts the terminal back when the process is ended by a signal (SIGTERM, SIGHUP, SIGINT from
// outside, or a crash), so that the user's shell is never left raw and in the alternate screen.
#pragma once

#include <string>

namespace e7700 {

// Remembers the terminal's current settings on `tty_fd` and the escape sequence that undoes
// full-screen mode, and installs the handlers. Call before changing the terminal.
void install_terminal_restore(int tty_fd);

// The sequence written on the way out (leave the alternate screen, normal cursor, plain text).
void set_terminal_reset_sequence(const std::string& sequence);

// Normal end: the handlers are no longer needed.
void remove_terminal_restore();

}  // namespace e7700
