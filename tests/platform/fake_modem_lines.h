// SPDX-License-Identifier: MIT
// Modem-control lines for pseudo-terminals, which have none: a test program linked with
// fake_modem_lines.cpp answers the modem-line ioctls that a pty refuses (TIOCMGET, TIOCMSET,
// TIOCMBIS, TIOCMBIC) from one set of lines of its own. What the tool raises (DTR, RTS) can be
// read back, and the far end's lines (DSR, DCD, CTS) are set by the test. Every other ioctl,
// and these on a device that has the lines, reaches the kernel.
#pragma once

namespace e7700::testing {

// TIOCM_* bits as a device with lines would report them.
int fake_modem_lines();
// Sets the far end's lines (DSR, DCD, CTS, RI); DTR and RTS stay as the tool set them.
void set_far_end_lines(int bits);

}  // namespace e7700::testing
