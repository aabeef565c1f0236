// SPDX-License-Identifier: MIT
// The sending side of the simulated line: bytes queued with the earliest time they may go,
// released as the wire would carry them. With a baud rate each byte takes 10 bit times (start,
// 8 data, stop); without one, bytes go at once. The queue holds at most kCapacity bytes; what a
// peer that never reads would pile up beyond that is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "link/packet.h"
#include "platform/clock.h"

namespace e7700::sim {

class Transmitter {
  public:
    static constexpr std::size_t kCapacity = 64 * 1024;

    explicit Transmitter(unsigned baud = 0);

    // Bytes queued from now on take the time of `baud` (0: none); what is queued keeps its time.
    void set_baud(unsigned baud);

    // Queues the bytes to start no earlier than `not_before` and after everything queued
    // before. False, and nothing queued, when they would overfill the queue.
    bool queue(std::span<const std::uint8_t> bytes, Nanos not_before);
    // The bytes whose last bit has left by `now`, in order.
    packet::Bytes take(Nanos now);
    // When the next queued byte will have left.
    std::optional<Nanos> next_ready() const;
    bool empty() const { return chunks_.empty(); }
    std::size_t queued() const { return queued_; }
    // Forgets everything queued (the line went down).
    void clear();
    // Forgets what is under way or due by `now` (what a terminal server in front of the line
    // would hold); what is due later stays.
    void purge(Nanos now);

  private:
    struct Chunk {
        packet::Bytes bytes;
        std::size_t sent = 0;
        Nanos start{0};      // when its first byte starts
        Nanos byte_time{0};  // each byte's time on the wire when it was queued
    };
    static Nanos byte_done(const Chunk& c, std::size_t index) {
        return c.start + c.byte_time * static_cast<std::int64_t>(index + 1);
    }

    Nanos byte_time_{0};
    std::deque<Chunk> chunks_;
    Nanos line_free_{0};  // when the last queued byte will have left
    std::size_t queued_ = 0;
};

}  // namespace e7700::sim
