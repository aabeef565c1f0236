// SPDX-License-Identifier: MIT
// A local serial device (/dev/ttyS0, /dev/ttyUSB0, a pseudo-terminal): the back end is chosen
// as the port is made, libserialport for a device the library lists and termios for the rest
// (pseudo-terminals, an adapter plugged in after the tool started). Both open the device
// exclusively and put its original settings back on close and on every way out.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace e7700 {

std::unique_ptr<SerialPort> make_device_port(Clock& clock, std::string path);

}  // namespace e7700
