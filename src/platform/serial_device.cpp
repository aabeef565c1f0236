// SPDX-License-Identifier: MIT
#include "platform/serial_device.h"

#include "platform/serial_libserialport.h"
#include "platform/serial_termios.h"

namespace e7700 {

// The path is tested before it is moved into a port, which keeps the chosen back end for its whole
// life.
std::unique_ptr<SerialPort> make_device_port(Clock& clock, std::string path) {
    if (libserialport_lists(path)) return make_libserialport_port(clock, std::move(path));
    return make_termios_port(clock, std::move(path));
}

}  // namespace e7700
