// SPDX-License-Identifier: MIT
// A serial port on a terminal server that speaks the telnet COM-PORT-OPTION (RFC 2217,
// "rfc2217:HOST:PORT"). Over the TCP connection it negotiates binary mode both ways and the
// option; then it sets the far port's speed, data bits, parity and stop bits as the port is
// opened, waiting up to 2 s for each answer: an answer with another value is a refusal (the
// open fails with unsupported_settings), no answer is noted and the open goes on, since not
// every server answers. A server that has not taken up the option after 5 s (silent, or
// refusing it) fails the open. Once open: DTR, RTS and break go out as SET-CONTROL (never awaited),
// a flush also purges the server's buffers, and the server's modem state (NOTIFY-MODEMSTATE) is the
// port's DSR and DCD while the connection stands. A line the server has not yet reported on
// counts as present: a port without that wire (a pseudo-terminal) is reported off for ever.
// XON/XOFF is handled here when switched on. The data's 0xFF bytes are doubled on the way out
// and undone on the way in.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace e7700 {

// How long the server may take to take up COM-PORT-OPTION, and to answer each setting.
inline constexpr Nanos kComPortAgreementTimeout = std::chrono::seconds(5);
inline constexpr Nanos kComPortAnswerTimeout = std::chrono::seconds(2);

// `connection` carries the bytes: a raw TCP port to the server (the tests give others).
std::unique_ptr<SerialPort> make_rfc2217_port(Clock& clock, std::unique_ptr<SerialPort> connection);

}  // namespace e7700
