// SPDX-License-Identifier: MIT
// One line into the simulated PBX: the byte-stream interface that tests and the program drive.
// A direct line reaches the PBX at once; with a modem the PBX answers only once a call is up.
//
//   receive(bytes, now)   bytes that arrived at `now`
//   output(now)           bytes that have left by `now` (paced by the baud rate, if any)
//   next_event_time()     when output() or a timer next has something to do
//   closed()              the PBX dropped the line and everything queued has left
//   hang_up(now)          the far end went away
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "sim/hayes_modem.h"
#include "sim/pbx.h"
#include "sim/pbx_session.h"
#include "sim/settings.h"
#include "sim/trace.h"
#include "sim/transmitter.h"

namespace e7700::sim {

class Connection final : private ByteSink, private ModemHost {
  public:
    // `pbx`, `settings` and `trace` must outlive the connection.
    Connection(Pbx& pbx, const SessionSettings& settings, TraceSink& trace, int id, Nanos now);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void receive(std::span<const std::uint8_t> bytes, Nanos now);
    packet::Bytes output(Nanos now);
    std::optional<Nanos> next_event_time() const;
    bool closed() const { return closing_ && wire_.empty(); }
    void hang_up(Nanos now);

    // The line's speed from now on, for the pacing of what the PBX sends (0: none).
    void set_baud(unsigned baud) { wire_.set_baud(baud); }
    // Forgets what the PBX has sent by now and the line not yet carried (a terminal server
    // purging its buffer); what it sends later, such as a delayed greeting, stays.
    void purge_output(Nanos now) { wire_.purge(now); }
    // The carrier a terminal server in front of the line would see: a direct line's is always
    // there; through the modem, while a call is up.
    bool carrier() const;

    int id() const { return id_; }
    // The PBX session of the line or call, while there is one.
    const PbxSession* session() const { return session_.get(); }
    const HayesModem* modem() const { return modem_.get(); }
    // How many PBX sessions (calls, or the direct line) have ended so far.
    int ended_sessions() const { return ended_sessions_; }

  private:
    void advance(Nanos now);
    void end_session(Nanos now);
    void send(std::span<const std::uint8_t> bytes, Nanos not_before) override;
    void call_up(Nanos at) override;
    void call_down(Nanos at) override;
    void to_pbx(std::span<const std::uint8_t> bytes, Nanos now) override;

    Pbx& pbx_;
    const SessionSettings& settings_;
    TraceSink& trace_;
    int id_;
    Transmitter wire_;
    std::unique_ptr<HayesModem> modem_;
    std::unique_ptr<PbxSession> session_;
    bool closing_ = false;
    int ended_sessions_ = 0;
};

}  // namespace e7700::sim
