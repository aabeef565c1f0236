// SPDX-License-Identifier: MIT
#include "platform/serial_com_ports.h"

#include "platform/host_port.h"
#include "platform/raw_tcp_watch.h"
#include "platform/serial_device.h"
#include "platform/serial_rfc2217.h"
#include "platform/serial_tcp.h"

namespace e7700 {
namespace {

// Turns a port index into an address and an address into a transport, which ComPorts then owns by
// index. The address's prefix picks the route: both TCP forms share one host and port parser and
// one kind of TCP port, wrapped afterwards for its protocol, and anything else that is not empty
// is taken as a device path.
constexpr std::array<std::string_view, kComPortCount> kVariables = {"E7700_COM1", "E7700_COM2"};
constexpr std::array<std::string_view, kComPortCount> kDefaults = {"/dev/ttyS0", "/dev/ttyS1"};
constexpr std::string_view kTcpPrefix = "tcp:";
constexpr std::string_view kRfc2217Prefix = "rfc2217:";

}  // namespace

std::string com_port_address(int index, const EnvironmentReader& getenv) {
    if (index < 0 || index >= kComPortCount) return {};
    // A variable that is set but empty counts as unset and gives the default device.
    if (auto value = getenv(kVariables[index]); value && !value->empty()) return *value;
    return std::string(kDefaults[index]);
}

std::unique_ptr<SerialPort> make_port_for_address(Clock& clock, std::string_view address,
                                                  Nanos connect_timeout) {
    const bool rfc2217 = address.starts_with(kRfc2217Prefix);
    if (rfc2217 || address.starts_with(kTcpPrefix)) {
        const std::string_view rest =
            address.substr(rfc2217 ? kRfc2217Prefix.size() : kTcpPrefix.size());
        auto where = split_host_port(rest);
        // The null port ends up in the table, where at() returns it as nullptr.
        if (!where) return nullptr;
        auto tcp =
            make_tcp_port(clock, std::move(where->host), std::move(where->port), connect_timeout);
        if (rfc2217) return make_rfc2217_port(clock, std::move(tcp));
        // `rest` only views the caller's address, so the port gets a string of its own.
        return watch_raw_tcp(clock, std::move(tcp), std::string(rest));
    }
    if (address.empty()) return nullptr;
    return make_device_port(clock, std::string(address));
}

ComPorts ComPorts::from_environment(Clock& clock, const EnvironmentReader& getenv) {
    ComPorts ports;
    for (int i = 0; i < kComPortCount; ++i)
        ports.attach(i, make_port_for_address(clock, com_port_address(i, getenv)));
    return ports;
}

void ComPorts::attach(int index, std::unique_ptr<SerialPort> port) {
    // The parameter owns the port: an index out of range destroys it on return, and a valid one
    // destroys the port it replaces.
    if (index >= 0 && index < kComPortCount) ports_[index] = std::move(port);
}

SerialPort* ComPorts::at(int index) const {
    if (index < 0 || index >= kComPortCount) return nullptr;
    return ports_[index].get();
}

}  // namespace e7700
