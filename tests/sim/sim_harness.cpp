// SPDX-License-Identifier: MIT
#include "sim/sim_harness.h"

namespace e7700::sim::testing {

// Plays the client side of a simulated PBX in virtual time. Sent bytes go straight into the
// connection, and whatever it outputs is gathered in one receive buffer, from whose front the line
// and packet readers take complete items. When a reader finds nothing complete, it moves the clock
// to the connection's next event and looks again until its budget is spent. Lines on one SimPbx
// share its clock, so waiting on one moves time for the others too.
SessionSettings default_settings() {
    SessionSettings s;
    s.password = std::string(kTestPassword);
    return s;
}

// `clock` is declared before `pbx` in the class, so it is already constructed when its time is
// read here.
SimPbx::SimPbx(Units units, const SystemDataImage& data)
    : pbx(units, data, kStartClock, clock.now()) {}

// The connection gets the member `settings`, not `st`, which has been moved from by then; this
// relies on `settings` being declared before `line`.
SimLine::SimLine(SimPbx& s, SessionSettings st, int id)
    : sim(s),
      settings(std::move(st)),
      line(std::make_unique<Connection>(sim.pbx, settings, sim.trace, id, sim.clock.now())) {}

void SimLine::send(std::span<const std::uint8_t> bytes) {
    line->receive(bytes, sim.clock.now());
    collect();
}

void SimLine::send(std::string_view bytes) {
    send(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void SimLine::send_line(std::string_view text) {
    send(std::string(text) + (settings.line_end == LineEnd::CrLf ? "\r\n" : "\r"));
}

void SimLine::collect() {
    const auto bytes = line->output(sim.clock.now());
    received_.append(bytes.begin(), bytes.end());
}

// Returns true after an event at or before the deadline, and false once the clock has been taken
// to the deadline itself. Output is collected either way, so callers must look at the buffer once
// more after a false.
bool SimLine::wait_step(Nanos deadline) {
    const auto next = line->next_event_time();
    if (!next || *next > deadline) {
        sim.clock.sleep_until(deadline);
        collect();
        return false;
    }
    sim.clock.sleep_until(*next);
    collect();
    return true;
}

void SimLine::run_for(Nanos duration) {
    const Nanos deadline = sim.clock.now() + duration;
    while (wait_step(deadline)) {
    }
}

std::optional<std::string> SimLine::read_line(Nanos budget) {
    const Nanos deadline = sim.clock.now() + budget;
    for (;;) {
        while (!received_.empty() && received_.front() == '\n') received_.erase(0, 1);
        const auto cr = received_.find('\r');
        if (cr != std::string::npos) {
            std::string text = received_.substr(0, cr);
            received_.erase(0, cr + 1);
            // Takes an LF that has already arrived; one that comes later is dropped by the loop at
            // the top of the next read.
            if (!received_.empty() && received_.front() == '\n') received_.erase(0, 1);
            return text;
        }
        if (!wait_step(deadline)) {
            // The last collect may have completed the line, in which case the loop goes round
            // again to take it. An unfinished line stays in the buffer.
            if (received_.find('\r') == std::string::npos) return std::nullopt;
        }
    }
}

std::optional<packet::Bytes> SimLine::read_packet(Nanos budget) {
    const Nanos deadline = sim.clock.now() + budget;
    for (;;) {
        if (!received_.empty()) {
            // The length byte does not count itself: 0x05 means 6 bytes in all. The cast keeps
            // lengths from 0x80 up from turning negative where char is signed.
            const std::size_t size = static_cast<std::uint8_t>(received_[0]) + 1u;
            if (received_.size() >= size) {
                packet::Bytes p(received_.begin(), received_.begin() + static_cast<long>(size));
                received_.erase(0, size);
                return p;
            }
        }
        if (!wait_step(deadline)) {
            if (received_.empty() ||
                received_.size() < static_cast<std::uint8_t>(received_[0]) + 1u)
                return std::nullopt;
        }
    }
}

std::optional<packet::Bytes> SimLine::exchange(const packet::Bytes& request, Nanos budget) {
    // Drops unread bytes, so that an earlier reply is not taken for the answer to this request.
    received_.clear();
    send(request);
    return read_packet(budget);
}

// The order matters: an empty line brings the banner and password prompt, and the two commands
// follow the accepted password. A read that times out gives nullopt, which equals no expected
// text, so it also ends in false.
bool SimLine::login_to_binary() {
    send_line("");
    if (read_line() != std::string(kBanner)) return false;
    if (read_line() != std::string(kPasswordPrompt)) return false;
    send_line(settings.password);
    if (read_line() != std::string(kLoginAccepted)) return false;
    send_line("ECS OF");
    if (read_line() != "OK") return false;
    send_line("PRG");
    return read_line() == "OK";
}

std::vector<std::uint16_t> reply_words(const packet::Bytes& reply) {
    return packet::words_of(packet::reply_data(reply));
}

}  // namespace e7700::sim::testing
