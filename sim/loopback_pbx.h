// SPDX-License-Identifier: MIT
// The simulated PBX on the far end of an in-process loopback line: what the tool's SerialPort
// sends reaches a Connection, and what the PBX sends arrives at the tool at the time it leaves
// the simulated wire. The modem-status lines follow the line: DSR while the PBX (or the modem)
// is there, DCD through a modem only while a call is up. A tool that closes and opens the port
// again, or drops DTR while it is open (resetting the modem), ends the session, as pulling the
// cable would. When the PBX drops the line, DSR and DCD go a moment after its last reply has
// arrived.
#pragma once

#include <memory>

#include "platform/serial_loopback.h"
#include "sim/connection.h"

namespace e7700::sim {

class LoopbackPbx final : public LoopbackPeer {
  public:
    // `pbx`, `settings` and `trace` must outlive this peer.
    LoopbackPbx(Pbx& pbx, const SessionSettings& settings, TraceSink& trace);

    std::optional<Nanos> service(LoopbackLine& line, Nanos now) override;

    // The line's current connection (a new one after each hang-up).
    const Connection& connection() const { return *connection_; }
    int connections_opened() const { return next_id_ - 1; }

  private:
    void new_connection(Nanos now);

    Pbx& pbx_;
    const SessionSettings& settings_;
    TraceSink& trace_;
    std::unique_ptr<Connection> connection_;
    int next_id_ = 1;
    int open_count_seen_ = 0;
    bool dtr_was_up_ = false;
    std::optional<Nanos> hang_up_due_;
    bool hung_up_ = false;
};

}  // namespace e7700::sim
