// SPDX-License-Identifier: MIT
// A serial port reached over TCP ("tcp:HOST:PORT"): a terminal server's raw port, or the PBX
// simulator. DSR and DCD are present while the connection stands; a connection the other side
// closed counts as a dead line. XON/XOFF is handled here when switched on; RTS, DTR and break
// have no counterpart on a raw TCP stream and do nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace e7700 {

// Time allowed for the connection to be made when the port is opened.
inline constexpr Nanos kTcpConnectTimeout = std::chrono::seconds(5);

std::unique_ptr<SerialPort> make_tcp_port(Clock& clock, std::string host, std::string service);

}  // namespace e7700
