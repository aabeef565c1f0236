// SPDX-License-Identifier: MIT
// Communication Mode: the user types straight to the PBX and sees what it sends, in a window of
// rows 3-24 that scrolls like a teletype. There is no local echo.
//
// F8 sends a 0x00 byte and ends the mode. Ctrl+Break ends it with a break on the line; a
// terminal cannot send Ctrl+Break, so Ctrl+\ stands in for it here (and is not sent as data).
// Alt+P prints the screen.
#pragma once

#include "link/connection.h"
#include "link/link.h"

namespace e7700 {

// The break key in the link layer's key form: Ctrl+Break as the PC reads it, and Ctrl+\.
inline constexpr KeyCode kKitCtrlBreak = 0x0000;
inline constexpr KeyCode kKitBreakStandIn = 0x001C;

void terminal_loop(Link& link, int port, NlMode nl);
// Opens the port (-1 when it does not open), runs the loop, closes the port: 0.
int terminal_direct(Link& link, int port, const LineSettings& settings, NlMode nl);
// As terminal_direct through a modem the tool initialises and dials; -5 when the modem refused
// (the modem is reset and the port closed). No "CONNECT" is awaited.
int terminal_modem(Link& link, int port, const LineSettings& settings, const ModemCall& call,
                   NlMode nl);

}  // namespace e7700
