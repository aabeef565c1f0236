// SPDX-License-Identifier: MIT
// A minimal client of the simulated PBX: drives a Connection through its byte-stream interface
// with a virtual clock, collects what it sends, and reads lines and packets as the tool would.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "link/packet.h"
#include "platform/clock.h"
#include "sim/connection.h"
#include "sim/factory_data.h"
#include "sim/pbx.h"
#include "sim/trace.h"

namespace e7700::sim::testing {

using namespace std::chrono_literals;

inline constexpr std::string_view kTestPassword = "4711";
// 93-10-04 MON 04:22:00 PM.
inline constexpr packet::ClockBytes kStartClock = {93, 10, 4, 1, 4, 22, 0, 1};

SessionSettings default_settings();

// One simulated PBX, shared by the lines opened on it.
class SimPbx {
  public:
    explicit SimPbx(Units units = Units::Both, const SystemDataImage& data = factory_image());
    VirtualClock clock;
    MemoryTrace trace;
    Pbx pbx;
};

class SimLine {
  public:
    SimLine(SimPbx& sim, SessionSettings settings = default_settings(), int id = 1);
    SimLine(SimLine&&) = delete;  // the connection refers to `settings`

    void send(std::string_view bytes);
    void send(std::span<const std::uint8_t> bytes);
    // The text and the line end of the settings.
    void send_line(std::string_view text);
    // Lets virtual time pass, collecting what the PBX sends.
    void run_for(Nanos duration);
    // The next line received within the budget (CR ends it, an LF after it is skipped).
    std::optional<std::string> read_line(Nanos budget = 10s);
    // Sends a request packet and reads one reply packet (length byte, then L bytes).
    std::optional<packet::Bytes> exchange(const packet::Bytes& request, Nanos budget = 10s);
    std::optional<packet::Bytes> read_packet(Nanos budget = 10s);
    // Logs in and enters the binary mode; false if any answer differs from the expected.
    bool login_to_binary();
    // Everything received and not read yet.
    std::string& pending() { return received_; }

    SimPbx& sim;
    SessionSettings settings;
    std::unique_ptr<Connection> line;

  private:
    void collect();
    bool wait_step(Nanos deadline);
    std::string received_;
};

// The words of an accepted reply.
std::vector<std::uint16_t> reply_words(const packet::Bytes& reply);

}  // namespace e7700::sim::testing
