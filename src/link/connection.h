// SPDX-License-Identifier: MIT
// Making and ending a connection with the PBX: the text login and logout, and the connect and
// release sequences over a direct line and through a dialling modem.
#pragma once

#include <string_view>

#include "console/messages.h"
#include "link/link.h"

namespace e7700 {

inline constexpr std::string_view kPbxBanner = "Welcome To ZR-LM7700  Ver 2.0 Marovelle CO.,LTD.";
inline constexpr std::string_view kModelPrefix = "ZR-L";
inline constexpr int kLoginTimeoutDirect = 10;  // seconds per line
inline constexpr int kLoginTimeoutModem = 20;

enum class ConnectResult : int {
    connected = 0,
    port_error = -1,        // the port did not open
    no_proper_answer = -2,  // no banner or prompt, an unexpected answer, a mode command refused
    password_refused = -3,
    user_aborted = -4,  // F8
    modem_init_error = -5,
    modem_connect_error = -6,  // no "CONNECT" within 30 seconds
    another_terminal = -7,
    settings_refused = -8,  // the far port (a terminal server's) would not take the settings
};

// The message a failed connection is shown with.
ErrorCode connect_error_code(ConnectResult result);
void show_connect_error(Console& console, ConnectResult result);

// The login on an open port; on success the PBX is in its binary mode, XON/XOFF is off and
// link.active.pbx_id holds the PBX's identification. `modem`: the PBX greets unasked once.
ConnectResult login(Link& link, int port, NlMode nl, int seconds, std::string_view password,
                    bool modem);
// Leaves the binary mode and logs out; true when both were answered.
bool logout(Link& link, int port, NlMode nl, int seconds);

ConnectResult connect_direct(Link& link, int port, const LineSettings& settings, NlMode nl,
                             std::string_view password);
// 0 released; -1 the logout failed (the port stays open).
int release_direct(Link& link, int port, NlMode nl);

struct ModemCall {
    ModemInterface interface = ModemInterface::bell_212a;
    std::string_view init_text;  // sent as it is when not blank
    DialMode dial_mode = DialMode::tone;
    std::string_view dial_text;  // "P" already turned into ","
};
ConnectResult connect_modem(Link& link, int port, const LineSettings& settings,
                            const ModemCall& call, NlMode nl, std::string_view password);
// 1 logged out and hung up; 0 the logout failed (the modem is reset and the port closed
// all the same).
int release_modem(Link& link, int port, NlMode nl);

// Logs out and releases whatever link is up, with the disconnection messages; off-line after.
void release_active_link(Link& link);

}  // namespace e7700
