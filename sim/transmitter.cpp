// SPDX-License-Identifier: MIT
#include "sim/transmitter.h"

#include <algorithm>

namespace e7700::sim {

namespace {

// Computes when each queued byte will have left the line, instead of running a timer. queue()
// fixes a chunk's start and pace, and take() and next_ready() work out finish times from those.
// line_free_ chains chunks, so a new one starts no earlier than the last one ends.
Nanos byte_time_of(unsigned baud) {
    // Ten bits in nanoseconds, by integer division: 9600 baud gives 1,041,666 ns.
    return baud == 0 ? Nanos(0) : Nanos(10'000'000'000LL / baud);
}

}  // namespace

Transmitter::Transmitter(unsigned baud) : byte_time_(byte_time_of(baud)) {}

void Transmitter::set_baud(unsigned baud) {
    byte_time_ = byte_time_of(baud);
}

bool Transmitter::queue(std::span<const std::uint8_t> bytes, Nanos not_before) {
    // Also keeps size() - 1 below from wrapping.
    if (bytes.empty()) return true;
    if (queued_ + bytes.size() > kCapacity) return false;
    Chunk c{packet::Bytes(bytes.begin(), bytes.end()), 0, std::max(not_before, line_free_),
            byte_time_};
    line_free_ = byte_done(c, c.bytes.size() - 1);
    queued_ += bytes.size();
    chunks_.push_back(std::move(c));
    return true;
}

packet::Bytes Transmitter::take(Nanos now) {
    packet::Bytes out;
    while (!chunks_.empty()) {
        Chunk& c = chunks_.front();
        while (c.sent < c.bytes.size() && byte_done(c, c.sent) <= now)
            out.push_back(c.bytes[c.sent++]);
        if (c.sent < c.bytes.size()) break;
        // A chunk partly sent still counts in full against kCapacity.
        queued_ -= c.bytes.size();
        chunks_.pop_front();
    }
    return out;
}

std::optional<Nanos> Transmitter::next_ready() const {
    if (chunks_.empty()) return std::nullopt;
    return byte_done(chunks_.front(), chunks_.front().sent);
}

void Transmitter::clear() {
    chunks_.clear();
    queued_ = 0;
}

void Transmitter::purge(Nanos now) {
    // What is due later has not been sent yet (a greeting after a delay) and stays.
    while (!chunks_.empty() && chunks_.front().start <= now) {
        queued_ -= chunks_.front().bytes.size();
        chunks_.pop_front();
    }
    // Chunks that stay keep their start times, so line_free_ may move back only when none is left.
    if (chunks_.empty()) line_free_ = std::min(line_free_, now);
}

}  // namespace e7700::sim
