// SPDX-License-Identifier: MIT
#include "sim/connection.h"

#include <algorithm>

namespace e7700::sim {

// Carries one line's bytes between the far end and a PBX session, straight through or by way of a
// modem, and holds what the PBX sends in a paced queue until its time comes. A direct line has its
// session from construction; with a modem, call_up() makes one and call_down() ends it. Timers run
// only when receive() or output() is called, as both start with advance(), so the caller must come
// back at next_event_time(). Once closing_ is set nothing here clears it.
Connection::Connection(Pbx& pbx, const SessionSettings& settings, TraceSink& trace, int id,
                       Nanos now)
    : pbx_(pbx), settings_(settings), trace_(trace), id_(id), wire_(settings.baud) {
    trace_.record({now, id_, Direction::Event, "event", "line up", {}, {}});
    if (settings_.modem.enabled) {
        modem_ = std::make_unique<HayesModem>(settings_.modem, wire_, trace_, id_,
                                              static_cast<ModemHost&>(*this));
    } else {
        session_ = std::make_unique<PbxSession>(pbx_, settings_, static_cast<ByteSink&>(*this),
                                                trace_, id_);
    }
}

Connection::~Connection() = default;

void Connection::send(std::span<const std::uint8_t> bytes, Nanos not_before) {
    if (modem_ && !modem_->passing_data()) return;  // the far end's bytes do not reach us
    if (!wire_.queue(bytes, not_before)) {
        trace_.record({not_before,
                       id_,
                       Direction::Event,
                       "event",
                       "output queue full: bytes dropped",
                       {},
                       {}});
    }
}

void Connection::call_up(Nanos at) {
    session_ =
        std::make_unique<PbxSession>(pbx_, settings_, static_cast<ByteSink&>(*this), trace_, id_);
    session_->greet_unasked(at + settings_.modem.banner_delay);
}

void Connection::call_down(Nanos at) {
    end_session(at);
}

void Connection::to_pbx(std::span<const std::uint8_t> bytes, Nanos now) {
    // Bytes that come while no session is up are dropped.
    if (session_ && !bytes.empty()) session_->receive(bytes, now);
}

void Connection::end_session(Nanos now) {
    // Ending twice is harmless: the second call finds no session, so neither the count nor the
    // trace has it again.
    if (!session_) return;
    session_.reset();
    ++ended_sessions_;
    trace_.record({now, id_, Direction::Event, "event", "session ended", {}, {}});
}

void Connection::advance(Nanos now) {
    if (modem_) modem_->advance(now);
    if (session_) session_->advance(now);
    if (session_ && session_->hang_up_requested()) {
        // The session goes before the modem is told, so a call_down() coming back from
        // carrier_lost() would find nothing left to end.
        end_session(now);
        if (modem_) {
            modem_->carrier_lost(now);
        } else {
            // What is queued still goes out: closed() stays false until the wire is empty.
            closing_ = true;
        }
    }
}

void Connection::receive(std::span<const std::uint8_t> bytes, Nanos now) {
    // Timers due by `now` act before the new bytes do, and may close the line, in which case the
    // bytes are ignored.
    advance(now);
    if (closing_) return;
    if (modem_) {
        modem_->receive(bytes, now);
    } else if (session_) {
        session_->receive(bytes, now);
    }
    // A hang-up that these bytes asked for takes effect now, not at the next call.
    advance(now);
}

packet::Bytes Connection::output(Nanos now) {
    advance(now);
    return wire_.take(now);
}

std::optional<Nanos> Connection::next_event_time() const {
    // The earliest of the wire and the timers wins; empty when none of them has anything due.
    std::optional<Nanos> next = wire_.next_ready();
    auto consider = [&](std::optional<Nanos> t) {
        if (t && (!next || *t < *next)) next = t;
    };
    if (modem_) consider(modem_->next_timer());
    if (session_) consider(session_->next_timer());
    return next;
}

bool Connection::carrier() const {
    if (!modem_) return true;
    const auto state = modem_->state();
    // In the online command state the call is still up, so the carrier stays.
    return state == HayesModem::State::Online || state == HayesModem::State::OnlineCommand;
}

void Connection::hang_up(Nanos now) {
    trace_.record({now, id_, Direction::Event, "event", "line down", {}, {}});
    end_session(now);
    // The far end is gone, so the queued output is discarded instead of being waited for.
    wire_.clear();
    closing_ = true;
}

}  // namespace e7700::sim
