// SPDX-License-Identifier: MIT
// The client side of the COM-PORT-OPTION over one telnet stream. The bytes a terminal server
// sent go in; the data among them, the bytes to send back, the server's answers to what was
// asked, its modem state and notes for the trace come out. No socket and no clock: the
// rfc2217: port drives it, and a fuzzer can feed it any bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/telnet_stream.h"

namespace e7700 {

class ComPortClient {
  public:
    enum class Agreement { pending, agreed, refused };

    ComPortClient();

    // Offers BINARY both ways and COM-PORT-OPTION on our side.
    void start();
    void receive(std::span<const std::uint8_t> bytes);
    void send_data(std::span<const std::uint8_t> data);
    // Sends COM-PORT-OPTION `command` (a client code) with `value`; an earlier answer to the
    // command is forgotten.
    void request(std::uint8_t command, std::span<const std::uint8_t> value);

    // Whether the server took up COM-PORT-OPTION: agreed once it said DO; refused when it said
    // DONT after that. A refused offer leaves it pending: libtelnet does not tell of it.
    Agreement agreement() const { return agreement_; }
    // The value of the server's answer to `command` since it was last requested, once it came.
    const std::optional<std::vector<std::uint8_t>>& answer(std::uint8_t command) const;
    // The last NOTIFY-MODEMSTATE, once one came.
    std::optional<std::uint8_t> modem_state() const { return modem_state_; }
    // Every state bit any NOTIFY-MODEMSTATE has had on: a line never reported on is one the
    // server's port has no wire for (a pseudo-terminal, a three-wire cable).
    std::uint8_t lines_seen() const { return lines_seen_; }

    std::vector<std::uint8_t>& data() { return stream_.data(); }
    std::vector<std::uint8_t>& outgoing() { return stream_.outgoing(); }
    // What the trace should say about the server since the last call: protocol errors,
    // subnegotiations that make no sense, options it refused.
    std::vector<std::string> take_notes();

  private:
    void take_events();
    void take_subnegotiation(std::span<const std::uint8_t> payload);
    void note(std::string text);

    TelnetStream stream_;
    Agreement agreement_ = Agreement::pending;
    std::array<std::optional<std::vector<std::uint8_t>>, 13> answers_{};
    std::optional<std::uint8_t> modem_state_;
    std::uint8_t lines_seen_ = 0;
    std::vector<std::string> notes_;
    std::size_t notes_made_ = 0;
};

}  // namespace e7700
