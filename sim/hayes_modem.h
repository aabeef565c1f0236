// SPDX-License-Identifier: MIT
// A Hayes-compatible modem in front of the simulated PBX, as the line sees it: AT commands
// answered "OK" (or "ERROR"), "ATD..." answered after a delay with "CONNECT 1200", "BUSY" or
// "NO ANSWER"; on line, bytes pass to the PBX; "+++" between two guard times of silence goes
// back to command state ("OK"), "ATO" goes on line again, "ATH0" or "ATZ" ends the call;
// "NO CARRIER" when the PBX drops the call or a dial is interrupted.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sim/settings.h"
#include "sim/trace.h"
#include "sim/transmitter.h"

namespace e7700::sim {

// What the modem tells the line behind it.
class ModemHost {
  public:
    virtual ~ModemHost() = default;
    virtual void call_up(Nanos at) = 0;    // the PBX answered the call
    virtual void call_down(Nanos at) = 0;  // the call ended on this side
    virtual void to_pbx(std::span<const std::uint8_t> bytes, Nanos now) = 0;
};

class HayesModem {
  public:
    static constexpr std::size_t kMaxCommand = 255;

    enum class State { Command, Dialling, Online, OnlineCommand };

    HayesModem(const ModemSettings& settings, Transmitter& wire, TraceSink& trace, int id,
               ModemHost& host);

    void receive(std::span<const std::uint8_t> bytes, Nanos now);
    void advance(Nanos now);
    std::optional<Nanos> next_timer() const;
    // The far end dropped the call: "NO CARRIER" and command state.
    void carrier_lost(Nanos at);

    State state() const { return state_; }
    // True while bytes from the PBX reach the line.
    bool passing_data() const { return state_ == State::Online; }

  private:
    void take_command_byte(std::uint8_t byte, Nanos now);
    void execute(std::string_view command, Nanos now);
    bool execute_one(std::string_view command, std::size_t& i, Nanos now, bool& dialled);
    void receive_online(std::span<const std::uint8_t> bytes, Nanos now);
    void flush_held_escape(Nanos now);
    void result(std::string_view verbose, int numeric, Nanos at);
    void finish_dial(Nanos at);
    void hang_up(Nanos at);
    void reset_registers();
    Nanos guard_time() const;

    const ModemSettings& settings_;
    Transmitter& wire_;
    TraceSink& trace_;
    int id_;
    ModemHost& host_;

    State state_ = State::Command;
    std::string command_;
    bool command_overlong_ = false;
    bool echo_ = true;
    bool verbose_ = true;
    bool quiet_ = false;
    std::array<std::uint8_t, 40> registers_{};
    std::optional<Nanos> dial_due_;
    // Escape detection on line.
    Nanos last_rx_{0};
    Nanos last_plus_{0};
    int plus_count_ = 0;
    std::optional<Nanos> escape_due_;
};

}  // namespace e7700::sim
