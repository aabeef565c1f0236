// SPDX-License-Identifier: MIT
#include "sim/loopback_pbx.h"

namespace e7700::sim {

namespace {
using namespace std::chrono_literals;
// How long after the PBX's last byte the status lines drop when it hangs up.
constexpr Nanos kHangUpAfterReply = 100ms;
}  // namespace

LoopbackPbx::LoopbackPbx(Pbx& pbx, const SessionSettings& settings, TraceSink& trace)
    : pbx_(pbx), settings_(settings), trace_(trace) {}

void LoopbackPbx::new_connection(Nanos now) {
    if (connection_) connection_->hang_up(now);
    connection_ = std::make_unique<Connection>(pbx_, settings_, trace_, next_id_++, now);
    hung_up_ = false;
    hang_up_due_.reset();
    dtr_was_up_ = false;
}

std::optional<Nanos> LoopbackPbx::service(LoopbackLine& line, Nanos now) {
    // A new open of the port, or DTR dropped on an open port: the tool let go of the line.
    const bool reopened = line.open_count() != open_count_seen_;
    open_count_seen_ = line.open_count();
    const bool dtr_dropped = dtr_was_up_ && line.tool_open() && !line.dtr();
    if (!connection_ || reopened || dtr_dropped) new_connection(now);
    if (line.dtr()) dtr_was_up_ = true;

    const auto received = line.take_received();
    if (!hung_up_ && !received.empty()) connection_->receive(received, now);
    const auto sent = connection_->output(now);
    if (!hung_up_ && !sent.empty()) line.send(sent, now);

    if (connection_->closed() && !hung_up_ && !hang_up_due_) hang_up_due_ = now + kHangUpAfterReply;
    if (hang_up_due_ && now >= *hang_up_due_) {
        line.hang_up();  // the PBX dropped the line: DSR and DCD go
        hung_up_ = true;
        hang_up_due_.reset();
    }
    if (!hung_up_) {
        line.set_dsr(true);
        const auto* modem = connection_->modem();
        line.set_dcd(!modem || modem->state() == HayesModem::State::Online ||
                     modem->state() == HayesModem::State::OnlineCommand);
    }
    if (hang_up_due_) return hang_up_due_;
    return connection_->next_event_time();
}

}  // namespace e7700::sim
