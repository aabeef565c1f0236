// SPDX-License-Identifier: MIT
// A local serial device driven through termios and the modem-control ioctls directly: the back
// end for terminal devices libserialport does not list (pseudo-terminals, for a simulator
// behind a pty, or an adapter plugged in after the tool started). The port is opened
// exclusively: a device another program holds open counts as already open. The device's
// original settings are put back when the port is closed and on every way out of the process.
// A device without modem-status lines (a pseudo-terminal) reports DSR and DCD present.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace e7700 {

std::unique_ptr<SerialPort> make_termios_port(Clock& clock, std::string path);

}  // namespace e7700
