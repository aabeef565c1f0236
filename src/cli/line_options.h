// SPDX-License-Identifier: MIT
// The line a command reaches the PBX on and its settings: --line names the port (COM1, COM2,
// a device path or tcp:HOST:PORT); the settings are those the connect forms would use, that is
// the built-in defaults, replaced by "E7700COM.DAT" in the current directory when one is there,
// and by the command line's options last.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/comm_settings.h"
#include "link/link.h"
#include "platform/environment.h"
#include "platform/serial_com_ports.h"
#include "platform/serial_tcp.h"

namespace CLI {
class App;
}

namespace e7700::ctl {

struct LineOptions {
    std::string line;
    bool modem = false;
    std::optional<std::string> dial;
    std::optional<std::string> modem_init;
    std::optional<ModemInterface> interface;
    std::optional<DialMode> dial_mode;
    std::optional<std::uint32_t> baud;
    std::optional<std::uint16_t> data_bits;
    std::optional<std::uint16_t> stop_bits;
    std::optional<Parity> parity;
    std::optional<NlMode> line_end;
    double connect_timeout = 5;  // seconds, for a tcp: line
};

// What a --line begins with, beside a device path: the tool's two ports and the network line
// types (for the shell's completion).
inline constexpr std::array<std::string_view, 4> kLineWords = {"COM1", "COM2", "tcp:", "rfc2217:"};

// Adds --line and the settings options to a command.
void add_line_options(CLI::App& command, LineOptions& options);

// How a command connects: the address of the port and the parameters of a direct line or of a
// modem call (which the program always dials itself).
struct ConnectPlan {
    std::string address;
    bool modem = false;
    SerialParams serial;
    ModemParams call;
    Nanos connect_timeout = kTcpConnectTimeout;

    NlMode nl() const { return modem ? call.nl : serial.nl; }
    const LineSettings& line() const { return modem ? call.line : serial.line; }
};

// Nothing, and `error` says why, for settings the tool would refuse (8 bits with space parity,
// 8 bits with mark parity and 2 stop bits), a modem call without a dial number, texts the
// forms could not hold, or a line that names nothing.
std::optional<ConnectPlan> plan_connection(const LineOptions& options,
                                           const std::optional<CommSettings>& saved,
                                           const EnvironmentReader& getenv, std::string& error);

// The warning for settings given that the line cannot carry: raw TCP ("tcp:") reaches a
// terminal server's port as that port is set. Nothing when there is nothing to warn of.
std::optional<std::string> line_warning(const LineOptions& options, const ConnectPlan& plan);

}  // namespace e7700::ctl
