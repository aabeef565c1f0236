// SPDX-License-Identifier: MIT
// The command line of e7700-pbxsim.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "sim/settings.h"

namespace e7700::sim {

enum class Parity { None, Odd, Even, Space, Mark };

struct SerialParameters {
    unsigned baud = 9600;
    Parity parity = Parity::None;
    unsigned data_bits = 8;
    unsigned stop_bits = 1;
};

// How long a TCP client may stay silent unless --idle-timeout says otherwise.
inline constexpr Nanos kDefaultIdleTimeout = std::chrono::seconds(120);

// How large the --log file may grow unless --log-max says otherwise.
inline constexpr std::uint64_t kDefaultLogMax = 64ull << 20;

struct ProgramOptions {
    // Exactly one way to serve.
    std::optional<std::string> listen_host;
    std::optional<unsigned> listen_port;
    bool pty = false;
    std::optional<std::filesystem::path> device;
    bool rfc2217 = false;     // TCP clients speak the telnet COM-PORT-OPTION
    bool baud_given = false;  // --baud was given (0 among its values: no pacing)
    SerialParameters serial;

    std::optional<Units> units;  // absent: both, or what --load's file says
    SessionSettings session;
    bool default_password = false;
    std::optional<std::filesystem::path> log;
    std::uint64_t log_max = kDefaultLogMax;    // bytes the --log file may grow to
    Nanos idle_timeout = kDefaultIdleTimeout;  // zero: TCP clients may stay silent for ever
    std::optional<std::filesystem::path> load;
    std::optional<std::filesystem::path> save;
    std::optional<std::filesystem::path> cards;  // the diagnostic mode's card file
};

// The demo password, used when neither --password nor E7700_SIM_PASSWORD gives one.
inline constexpr const char* kDemoPassword = "1234";
inline constexpr const char* kPasswordVariable = "E7700_SIM_PASSWORD";

// Parses the arguments. On --help, or an error (with its message on stderr), returns nothing
// and sets exit_code.
std::optional<ProgramOptions> parse_options(int argc, char** argv, int& exit_code);

}  // namespace e7700::sim
