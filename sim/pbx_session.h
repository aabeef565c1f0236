// SPDX-License-Identifier: MIT
// The PBX's side of one connection: the text login, the text commands, the binary packet mode
// and the faults asked for, as a state machine over received bytes with explicit time.
//
//   greeting --any line--> banner, "Enter Password" --> password
//   password --right--> "EIA Mode Start" --> commands   (or "Another Terminal Connected"
//            --wrong--> banner, "Enter Password"           --> greeting, when another
//   commands --"ECS OF"--> "OK";  --"BYE"--> "OK", greeting;      terminal is logged in)
//            --"PRG"--> "OK" --> binary;  anything else --> "ER"
//   binary   --type 11 accepted--> commands; every other packet answered (type 10: silently)
//   commands --"DAG"--> "DIAG Mode Start" --> diagnostic (card tests, sim/diagnostic.h)
//   diagnostic --"SA"--> "OK", the PBX works again and the line is dropped
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sim/diagnostic.h"
#include "sim/line_assembler.h"
#include "sim/packet_assembler.h"
#include "sim/pbx.h"
#include "sim/settings.h"
#include "sim/trace.h"

namespace e7700::sim {

inline constexpr std::string_view kBanner = "Welcome To ZR-LM7700  Ver 2.0 Marovelle CO.,LTD.";
inline constexpr std::string_view kPasswordPrompt = "Enter Password";
inline constexpr std::string_view kLoginAccepted = "EIA Mode Start";
inline constexpr std::string_view kAnotherTerminal = "Another Terminal Connected";
inline constexpr std::string_view kNoiseLine = "~#%&*!?@~";
inline constexpr std::string_view kReplyOk = "OK";
inline constexpr std::string_view kReplyRefused = "ER";

// Where the session's bytes go: the line, or the call through a modem.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void send(std::span<const std::uint8_t> bytes, Nanos not_before) = 0;
};

enum class SessionState { Greeting, Password, Commands, Binary, Diagnostic };

class PbxSession {
  public:
    PbxSession(Pbx& pbx, const SessionSettings& settings, ByteSink& out, TraceSink& trace, int id);
    ~PbxSession();  // a terminal logged in is logged out
    PbxSession(const PbxSession&) = delete;
    PbxSession& operator=(const PbxSession&) = delete;

    // Greets without being asked (a call through a modem has just come up).
    void greet_unasked(Nanos at);
    void receive(std::span<const std::uint8_t> bytes, Nanos now);
    // Runs what is due by `now` (a partial packet's time-out).
    void advance(Nanos now);
    std::optional<Nanos> next_timer() const;

    // A fault asked for the line to be dropped after the reply just sent.
    bool hang_up_requested() const { return hang_up_; }
    SessionState state() const { return state_; }
    std::uint32_t packets_received() const { return packets_; }

  private:
    void take_byte(std::uint8_t byte, Nanos now);
    void handle_line(const LineAssembler::Line& line, Nanos now);
    void handle_password(const LineAssembler::Line& line, Nanos now);
    void handle_command(const LineAssembler::Line& line, Nanos now);
    void handle_diagnostic(const LineAssembler::Line& line, Nanos now);
    void handle_packet(const packet::Bytes& bytes, Nanos now);
    std::optional<packet::Bytes> reply_to(const packet::Decoded& decoded, Nanos now);
    void greet(Nanos at, bool with_noise);
    void send_line(std::string_view text, Nanos at);
    void send_packet(packet::Bytes reply, Nanos at, Nanos drip = Nanos(0));
    // The reply to the packet with the faults asked for it; nothing when it is dropped.
    void send_reply(packet::Bytes reply, Nanos now);
    bool stalled() const;
    // True when this table write is one of the first ones the faults say to lose.
    bool loses_write(const packet::Decoded& decoded);
    Nanos reply_time(Nanos now) const { return now + settings_.faults.reply_delay; }
    void trace(Direction d, std::string kind, std::string text, Nanos at, packet::Bytes bytes = {},
               std::string decoded = {});

    Pbx& pbx_;
    const SessionSettings& settings_;
    ByteSink& out_;
    TraceSink& trace_;
    int id_;
    SessionState state_ = SessionState::Greeting;
    LineAssembler line_;
    PacketAssembler packet_;
    bool swallow_lf_ = false;
    bool logged_in_ = false;
    bool hang_up_ = false;
    std::uint32_t packets_ = 0;
    std::uint32_t writes_lost_ = 0;
    std::optional<DiagnosticMode> diagnostic_;
};

}  // namespace e7700::sim
