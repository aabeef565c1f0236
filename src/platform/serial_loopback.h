// SPDX-License-Identifier: MIT
// An in-process serial line for tests and demos: the tool's end is a SerialPort, the other end
// is driven by a peer object (a scripted test peer, the PBX simulator) on the same thread.
//
// Nothing runs in the background. Whenever the tool looks at the line (reads, waits, asks for
// the modem status) the peer is serviced first: it takes what the tool sent and queues its
// answers, each with the clock time at which it arrives. A wait for input jumps the clock to
// the next arrival or to the time the peer asked to be called again, never further than the
// deadline; with a VirtualClock this costs no real time.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/serial_port.h"

namespace e7700 {

class LoopbackLine;

// The far end's behaviour.
class LoopbackPeer {
  public:
    virtual ~LoopbackPeer() = default;
    // Called with the line each time the tool looks at it. Returns the clock time at which the
    // peer wants to be called again even if the tool sends nothing (a delayed answer, a timed
    // hang-up), or nothing. A time not after `now` counts as "soon" (one tick later).
    virtual std::optional<Nanos> service(LoopbackLine& line, Nanos now) = 0;
};

class LoopbackLine {
  public:
    explicit LoopbackLine(Clock& clock) : clock_(clock) {}
    LoopbackLine(const LoopbackLine&) = delete;
    LoopbackLine& operator=(const LoopbackLine&) = delete;

    Clock& clock() { return clock_; }
    void set_peer(LoopbackPeer* peer) { peer_ = peer; }

    // A SerialPort for the tool's end; it refers to this line, which must outlive it.
    std::unique_ptr<SerialPort> make_port();

    // The peer's side of the line.
    // Everything the tool has sent so far (and the peer has not taken yet), taken.
    std::vector<std::uint8_t> take_received();
    // Queues bytes for the tool, arriving at `at` (now when not given).
    void send(std::span<const std::uint8_t> bytes, std::optional<Nanos> at = std::nullopt);
    void send_text(std::string_view text, std::optional<Nanos> at = std::nullopt);
    // The modem-status lines the tool sees (both present at the start).
    void set_dsr(bool on) { dsr_ = on; }
    void set_dcd(bool on) { dcd_ = on; }
    // Drops both status lines and what is still on its way (what has arrived stays readable):
    // a cable pulled out.
    void hang_up();

    // What the tool's end has done, for the peer and for assertions.
    bool tool_open() const { return open_; }
    const LineSettings& settings() const { return settings_; }
    bool rts() const { return rts_; }
    bool dtr() const { return dtr_; }
    bool xon_xoff() const { return xon_xoff_; }
    // Each break the tool sent, as its length.
    const std::vector<Nanos>& breaks() const { return breaks_; }
    int open_count() const { return open_count_; }
    // Bytes the tool has queued in all (the peer may have taken them already).
    std::size_t bytes_sent() const { return bytes_sent_; }

  private:
    friend class LoopbackPort;
    struct Arrival {
        std::uint8_t byte;
        Nanos at;
    };
    void service_peer();
    std::optional<Nanos> next_event() const;

    Clock& clock_;
    LoopbackPeer* peer_ = nullptr;
    std::optional<Nanos> peer_wakeup_;
    std::deque<Arrival> to_tool_;
    std::vector<std::uint8_t> to_peer_;
    std::vector<std::uint8_t> held_;  // sent while the peer's XOFF holds transmission
    bool open_ = false;
    LineSettings settings_;
    bool rts_ = false, dtr_ = false, xon_xoff_ = false;
    bool held_by_xoff_ = false;
    bool dsr_ = true, dcd_ = true;
    bool in_break_ = false;
    Nanos break_start_{0};
    std::vector<Nanos> breaks_;
    int open_count_ = 0;
    std::size_t bytes_sent_ = 0;
};

}  // namespace e7700
