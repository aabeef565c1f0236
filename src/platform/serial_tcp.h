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

// Time allowed for the connection to be made when the port is opened, unless the caller says.
inline constexpr Nanos kTcpConnectTimeout = std::chrono::seconds(5);

// A connection that is not made within `connect_timeout` fails "timed out after 5 s".
std::unique_ptr<SerialPort> make_tcp_port(Clock& clock, std::string host, std::string service,
                                          Nanos connect_timeout = kTcpConnectTimeout);

// A time as a person reads it in a message: "5 s", "2.5 s".
std::string seconds_text(Nanos time);

}  // namespace e7700
