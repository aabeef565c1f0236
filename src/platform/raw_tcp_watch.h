// SPDX-License-Identifier: MIT
// A raw TCP line ("tcp:HOST:PORT") as the tool hands it out: it tells the two mistakes such a
// line cannot correct. A terminal server whose port speaks telnet opens with IAC DO/WILL
// (and would later double every 0xFF of the data): the first bytes of the connection are
// looked at, also when a flush throws them away, and a warning names the rfc2217: line to use.
// Serial settings cannot travel over raw TCP: the first open notes that the server's port keeps
// its own.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace e7700 {

// `host_port` is the address after "tcp:", for the warning's rfc2217: line.
std::unique_ptr<SerialPort> watch_raw_tcp(Clock& clock, std::unique_ptr<SerialPort> tcp,
                                          std::string host_port);

// True when `first` and `second`, the first two bytes of a connection, are a telnet
// negotiation (IAC WILL, WONT, DO or DONT).
bool telnet_negotiation(std::uint8_t first, std::uint8_t second);

}  // namespace e7700
