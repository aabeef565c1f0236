// SPDX-License-Identifier: MIT
#include "platform/serial_com_ports.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/host_port.h"

namespace e7700 {
namespace {

// Covers the way from a COM port number to a port object: an address is looked up in the
// environment, a port is built from it, and TCP addresses are split into host and port. The fake
// reader replaces the process environment with a map it holds by value, and tells a missing
// variable (nullopt) from one set to an empty string. Ports are only constructed here, never
// opened, so no device or server has to exist.
EnvironmentReader fake_env(std::map<std::string, std::string> vars) {
    return [vars](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ComPorts, AddressesComeFromTheEnvironmentElseTheDefaults) {
    const auto none = fake_env({});
    EXPECT_EQ(com_port_address(0, none), "/dev/ttyS0");
    EXPECT_EQ(com_port_address(1, none), "/dev/ttyS1");
    const auto set = fake_env({{"E7700_COM1", "tcp:localhost:7700"}, {"E7700_COM2", ""}});
    EXPECT_EQ(com_port_address(0, set), "tcp:localhost:7700");
    EXPECT_EQ(com_port_address(1, set), "/dev/ttyS1");  // empty counts as unset
    // A third port has no default, so its address is empty, and an empty address gives no port.
    EXPECT_EQ(com_port_address(2, set), "");
}

TEST(ComPorts, MalformedTcpAddressesGiveNoPort) {
    VirtualClock clock;
    for (const char* bad : {"tcp:", "tcp:host", "tcp::7700", "tcp:host:", ""})
        EXPECT_EQ(make_port_for_address(clock, bad), nullptr) << bad;
    EXPECT_NE(make_port_for_address(clock, "tcp:[::1]:7700"), nullptr);
    EXPECT_NE(make_port_for_address(clock, "/dev/ttyUSB0"), nullptr);
    // One bad address costs only its own slot: the second port still falls back to its default,
    // and an index out of range reads as null.
    ComPorts ports = ComPorts::from_environment(clock, fake_env({{"E7700_COM1", "tcp:x"}}));
    EXPECT_EQ(ports.at(0), nullptr);
    EXPECT_NE(ports.at(1), nullptr);
    EXPECT_EQ(ports.at(5), nullptr);
}

TEST(HostPort, ThePortFollowsTheLastColonAndBracketsGoOnV6Hosts) {
    const struct {
        const char* text;
        const char* host;
        const char* port;
    } cases[] = {
        {"localhost:7700", "localhost", "7700"},
        {"[::1]:0", "::1", "0"},
        {"::1:7700", "::1", "7700"},
        {"[fe80::1%eth0]:23", "fe80::1%eth0", "23"},
    };
    for (const auto& c : cases) {
        const auto split = split_host_port(c.text);
        ASSERT_TRUE(split) << c.text;
        EXPECT_EQ(split->host, c.host);
        EXPECT_EQ(split->port, c.port);
    }
    for (const char* bad : {"", "host", ":7700", "host:"})
        EXPECT_EQ(split_host_port(bad), std::nullopt) << bad;
    // Brackets are added only to a host that contains colons, so splitting the result gives the
    // same host and port back.
    EXPECT_EQ(join_host_port("::1", "7700"), "[::1]:7700");
    EXPECT_EQ(join_host_port("127.0.0.1", "7700"), "127.0.0.1:7700");
}

}  // namespace
}  // namespace e7700
