// SPDX-License-Identifier: MIT
// The PC's COM ports: port index 0 is COM1, 1 is COM2. Each is a device path, "tcp:HOST:PORT"
// (raw TCP) or "rfc2217:HOST:PORT" (a terminal server's telnet COM-PORT-OPTION), from
// E7700_COM1 / E7700_COM2, else /dev/ttyS0 and /dev/ttyS1.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/serial_port.h"
#include "platform/serial_tcp.h"

namespace e7700 {

inline constexpr int kComPortCount = 2;

// Where COM`index + 1` is; `getenv` reads the environment.
std::string com_port_address(int index, const EnvironmentReader& getenv);

// A transport for an address: "tcp:HOST:PORT", "rfc2217:HOST:PORT" or a device path. Nothing
// is opened yet. Nothing when the address is malformed (a host or port missing). A TCP
// connection that is not made within `connect_timeout` fails.
std::unique_ptr<SerialPort> make_port_for_address(Clock& clock, std::string_view address,
                                                  Nanos connect_timeout = kTcpConnectTimeout);

// The ports of one run, by index; the table owns them.
class ComPorts {
  public:
    // Ports for the addresses the environment gives.
    static ComPorts from_environment(Clock& clock, const EnvironmentReader& getenv);

    ComPorts() = default;
    // Puts a port in place (tests put a loopback end here).
    void attach(int index, std::unique_ptr<SerialPort> port);
    // The port of the index, or nullptr for an index out of range or without a usable address.
    SerialPort* at(int index) const;

  private:
    std::array<std::unique_ptr<SerialPort>, kComPortCount> ports_;
};

}  // namespace e7700
