// SPDX-License-Identifier: MIT
// A local serial device (/dev/ttyS0, /dev/ttyUSB0, ...) through libserialport: the library sets
// the line, the software flow control, the modem-control lines and break, reads the
// modem-status lines and empties the buffers. The port is opened exclusively: a device another
// program holds open counts as already open. The device's original settings are put back when
// the port is closed and on every way out of the process.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace e7700 {

// True when the library lists `path` as a serial port (it does not list pseudo-terminals).
bool libserialport_lists(const std::string& path);

// A port at `path`; one the library does not list fails to open as not_a_serial_port.
std::unique_ptr<SerialPort> make_libserialport_port(Clock& clock, std::string path);

}  // namespace e7700
