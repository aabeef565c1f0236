// SPDX-License-Identifier: MIT
// A local serial device (/dev/ttyS0, /dev/ttyUSB0, ...) through libserialport. Devices the
// library does not list (pseudo-terminals, for a simulator behind a pty) are driven through
// termios directly. The port is opened exclusively: a device another program holds open counts
// as already open. The device's original settings are put back when the port is closed.
// A device without modem-status lines (a pseudo-terminal) reports DSR and DCD present.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace e7700 {

std::unique_ptr<SerialPort> make_device_port(Clock& clock, std::string path);

}  // namespace e7700
