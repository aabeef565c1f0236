// SPDX-License-Identifier: MIT
// The simulator's end of an RFC 2217 line (--rfc2217): a telnet server offering the
// COM-PORT-OPTION in front of one Connection, as a terminal server stands in front of the PBX's
// port. It answers the client's settings with what it put in place, so that a value it does
// not take comes back as the one it kept: 5 or 6 data bits, 1.5 stop bits, an unknown parity or
// speed, and a speed but the one a held port has. The PBX's output is paced by the speed the
// client set (unless told otherwise), its 0xFF bytes are doubled, and the modem's carrier (a direct
// line's is always there) and DSR go to the client in NOTIFY-MODEMSTATE. The settings are written
// to the trace.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "link/packet.h"
#include "platform/telnet_stream.h"
#include "sim/connection.h"
#include "sim/trace.h"

namespace e7700::sim {

class ComPortServer {
  public:
    enum class Speed {
        set_by_client,  // the client's speed paces the line
        held,           // the port keeps `baud` (the connection paces it): others are refused
        unpaced,        // any speed is taken, and nothing is paced
    };
    ComPortServer(TraceSink& trace, Speed speed, unsigned baud = 9600);

    // Bytes from the client: its data go to the connection, in order with its commands.
    void receive(std::span<const std::uint8_t> bytes, Connection& connection, Nanos now);
    // What goes to the client by `now`: the telnet layer's own bytes (the greeting, answers, a
    // changed modem state first) and the PBX's output, 0xFF doubled.
    packet::Bytes output(Connection& connection, Nanos now);

    unsigned baud() const { return baud_; }
    unsigned data_bits() const { return data_bits_; }
    std::uint8_t parity() const { return parity_; }
    unsigned stop_bits() const { return stop_bits_; }
    bool com_port_agreed() const { return agreed_; }

  private:
    void handle(const TelnetEvent& event, Connection& connection, Nanos now);
    void command(std::uint8_t code, std::span<const std::uint8_t> value, Connection& connection,
                 Nanos now);
    // The answer to `code` with the value in force, and its trace line.
    void answer(std::uint8_t code, std::span<const std::uint8_t> value);
    void settle(std::uint8_t code, std::span<const std::uint8_t> asked,
                std::span<const std::uint8_t> kept, const Connection& connection, Nanos now);
    std::uint8_t modem_state(const Connection& connection) const;
    void notify_modem_state(const Connection& connection);
    void trace(const Connection& connection, Nanos now, std::string text);

    TraceSink& trace_;
    TelnetStream stream_;
    Speed speed_;
    unsigned baud_;
    unsigned data_bits_ = 8;
    std::uint8_t parity_ = 1;  // none
    unsigned stop_bits_ = 1;
    std::uint8_t modem_mask_ = 0xFF;
    bool agreed_ = false;
    std::optional<std::uint8_t> reported_state_;
};

}  // namespace e7700::sim
