// SPDX-License-Identifier: MIT
// The Hayes dialogue with a modem on a COM port: initialisation, dialling, the wait for
// "CONNECT", escape and hang-up, reset. F8 ends any wait for the modem.
#pragma once

#include <array>
#include <string_view>

#include "link/link.h"

namespace e7700 {

// The modem's result texts; entry 0 is the one success.
inline constexpr std::array<std::string_view, 7> kModemResults = {
    "CONNECT", "NO CARRIER", "NO DIALTONE", "BUSY", "NO ANSWER", "VOICE", "HAND SET IN USE"};

// True when the modem is ready: reset, result codes set, the standard of the interface chosen
// and the user's init text (if not blank) taken, each answered "OK".
bool modem_init(Link& link, int port, ModemInterface interface, NlMode nl,
                std::string_view init_text);
// True when the dial command was sent (nothing is awaited). A blank dial text sends "ATD".
bool modem_dial(Link& link, int port, DialMode mode, std::string_view dial_text);
// True when "CONNECT" (possibly followed by a speed) arrived within `seconds`.
bool modem_wait_connect(Link& link, int port, int seconds);
// "+++" between two pauses, then "ATH0".
void modem_escape_hangup(Link& link, int port);
// "ATZ" (DTR toggled between tries), then the port is closed whatever the modem said.
void modem_reset_close(Link& link, int port);

}  // namespace e7700
