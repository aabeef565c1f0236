// SPDX-License-Identifier: MIT
// "HOST:PORT" as the programs take it for TCP: the port follows the last colon, and an IPv6
// host may stand in brackets ("[::1]:7700") or bare ("::1:7700").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace e7700 {

struct HostPort {
    std::string host;  // without brackets
    std::string port;
};

// Nothing when the host or the port is missing.
std::optional<HostPort> split_host_port(std::string_view text);

// The address again, an IPv6 host in brackets: "[::1]:7700", "localhost:7700".
std::string join_host_port(std::string_view host, std::string_view port);

}  // namespace e7700
