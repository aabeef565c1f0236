// SPDX-License-Identifier: MIT
// The simulated PBX at the far end of a loopback line: its byte-stream connection is fed what
// the tool sends and its output is delivered to the tool; DCD follows the simulated modem's
// call, and a line the PBX dropped is hung up.
#pragma once

#include <memory>

#include "platform/serial_loopback.h"
#include "sim/connection.h"

namespace e7700::testing {

class SimPeer final : public LoopbackPeer {
  public:
    SimPeer(LoopbackLine& line, sim::Pbx& pbx, sim::SessionSettings settings, sim::TraceSink& trace)
        : line_(line), settings_(std::move(settings)) {
        connection_ =
            std::make_unique<sim::Connection>(pbx, settings_, trace, 1, line.clock().now());
        line.set_peer(this);
        if (settings_.modem.enabled) line.set_dcd(false);
    }
    ~SimPeer() override { line_.set_peer(nullptr); }

    std::optional<Nanos> service(LoopbackLine& line, Nanos now) override {
        const auto in = line.take_received();
        if (!in.empty()) connection_->receive(in, now);
        const auto out = connection_->output(now);
        if (!out.empty()) line.send(out, now);
        if (const sim::HayesModem* modem = connection_->modem()) {
            const auto state = modem->state();
            line.set_dcd(state == sim::HayesModem::State::Online ||
                         state == sim::HayesModem::State::OnlineCommand);
        }
        if (connection_->closed() && !hung_up_) {
            hung_up_ = true;
            line.hang_up();
        }
        return connection_->next_event_time();
    }

    sim::Connection& connection() { return *connection_; }

  private:
    LoopbackLine& line_;
    sim::SessionSettings settings_;  // the connection refers to it
    std::unique_ptr<sim::Connection> connection_;
    bool hung_up_ = false;
};

}  // namespace e7700::testing
