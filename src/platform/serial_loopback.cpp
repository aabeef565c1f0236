// SPDX-License-Identifier: MIT
#include "platform/serial_loopback.h"

#include <algorithm>

namespace e7700 {

// Plays a serial line in memory, timed by a clock. The port keeps only a reference: queues,
// signals and flags live in LoopbackLine, which must outlive it. Bytes for the tool carry an
// arrival time and become visible when the clock reaches it; bytes from the tool go to to_peer_,
// or to held_ while an XOFF is in force. Reads, writes and waits run service_peer so that the peer
// can answer, and the waits sleep until the next event before looking again.
class LoopbackPort final : public SerialPort {
  public:
    explicit LoopbackPort(LoopbackLine& line) : SerialPort(line.clock()), line_(line) {}
    ~LoopbackPort() override { close(); }

    OpenResult open(const LineSettings& settings) override {
        if (line_.open_) return OpenResult::already_open;
        line_.open_ = true;
        line_.settings_ = settings;
        // The byte queues are left as they are, so input queued before the open can still be read
        // after it.
        line_.rts_ = line_.dtr_ = line_.xon_xoff_ = line_.held_by_xoff_ = false;
        ++line_.open_count_;
        return OpenResult::ok;
    }
    void close() override {
        if (!line_.open_) return;
        const Nanos now = clock().now();
        // Only bytes that have arrived are dropped; those with a later time are still on their way
        // and stay queued.
        std::erase_if(line_.to_tool_, [now](const auto& a) { return a.at <= now; });
        line_.held_.clear();
        line_.open_ = line_.rts_ = line_.dtr_ = line_.xon_xoff_ = false;
    }
    bool is_open() const override { return line_.open_; }

    void flush() override {
        // The peer runs first, so an answer it gives for this very moment is thrown away too.
        line_.service_peer();
        const Nanos now = clock().now();
        std::erase_if(line_.to_tool_, [now](const auto& a) { return a.at <= now; });
        line_.held_.clear();
    }
    void set_xon_xoff(bool on) override {
        line_.xon_xoff_ = on;
        // With flow control off get_byte no longer acts on an XON, so held bytes must be released
        // now.
        if (!on) release_held();
    }
    void set_rts(bool on) override {
        if (line_.open_) line_.rts_ = on;
    }
    void set_dtr(bool on) override {
        if (line_.open_) line_.dtr_ = on;
    }

    // What the tool sends reaches the far end at once: the peer sees it with the time it left.
    bool put_byte(std::uint8_t byte) override {
        if (!queue(byte)) return false;
        line_.service_peer();
        return true;
    }
    // The peer runs once after the whole block is queued, not after each byte. When a byte is
    // refused, those before it stay queued and the result is false.
    bool put_bytes(std::span<const std::uint8_t> bytes) override {
        bool all = true;
        for (auto b : bytes)
            if (!(all = queue(b))) break;
        line_.service_peer();
        return all;
    }

    bool queue(std::uint8_t byte) {
        if (!line_.open_) return false;
        if (line_.held_by_xoff_) {
            if (line_.held_.size() >= kSerialBufferSize) return false;
            line_.held_.push_back(byte);
        } else {
            line_.to_peer_.push_back(byte);
        }
        // Held bytes count as sent; refused ones do not.
        ++line_.bytes_sent_;
        return true;
    }

    std::optional<std::uint8_t> get_byte() override {
        if (!line_.open_) return std::nullopt;
        line_.service_peer();
        const Nanos now = clock().now();
        while (!line_.to_tool_.empty() && line_.to_tool_.front().at <= now) {
            const std::uint8_t b = line_.to_tool_.front().byte;
            line_.to_tool_.pop_front();
            // Flow-control bytes are consumed here and the loop goes on: with XOFF and "A" both
            // due, the XOFF sets held_by_xoff_ and "A" is returned. If nothing but such bytes is
            // due, the call returns nothing.
            if (line_.xon_xoff_ && (b == kXon || b == kXoff)) {
                line_.held_by_xoff_ = b == kXoff;
                if (b == kXon) release_held();
                continue;
            }
            return b;
        }
        return std::nullopt;
    }

    bool wait_readable(Nanos deadline) override {
        if (!line_.open_) {
            // A closed line still uses up the time to the deadline, as a wait in vain on an open
            // one does.
            clock().sleep_until(deadline);
            return false;
        }
        for (;;) {
            line_.service_peer();
            const Nanos now = clock().now();
            if (!line_.to_tool_.empty() && line_.to_tool_.front().at <= now) return true;
            if (now >= deadline) return false;
            Nanos next = deadline;
            // With a deadline of 100 and an arrival at 40, the sleep ends at 40 and the next round
            // returns true.
            if (auto e = line_.next_event()) next = std::min(next, *e);
            clock().sleep_until(next);
        }
    }

    bool receive_empty() override {
        line_.service_peer();
        const Nanos now = clock().now();
        return line_.to_tool_.empty() || line_.to_tool_.front().at > now;
    }
    bool transmit_empty() override { return line_.held_.empty(); }
    bool wait_transmit_empty(Nanos deadline) override {
        for (;;) {
            line_.service_peer();
            act_on_flow_control();
            if (transmit_empty()) return true;
            const Nanos now = clock().now();
            if (now >= deadline) return false;
            // Only an XON from the peer can release held bytes: wait for the next arrival.
            Nanos next = deadline;
            // Unread bytes that have already arrived stay at the front, so they are skipped; the
            // queue is in time order, so the first later one is the nearest.
            for (const auto& a : line_.to_tool_)
                if (a.at > now) {
                    next = std::min(next, a.at);
                    break;
                }
            if (line_.peer_wakeup_ && *line_.peer_wakeup_ > now)
                next = std::min(next, *line_.peer_wakeup_);
            clock().sleep_until(next);
        }
    }

    ModemStatus modem_status() override {
        if (!line_.open_) return {};
        line_.service_peer();
        return {line_.dsr_, line_.dcd_};
    }

    void set_break(bool on) override {
        // Repeating the current state changes nothing, so break_start_ keeps the moment the break
        // began: on at 100 and off at 350 records 250.
        if (!line_.open_ || on == line_.in_break_) return;
        line_.in_break_ = on;
        if (on)
            line_.break_start_ = clock().now();
        else
            line_.breaks_.push_back(clock().now() - line_.break_start_);
    }

  private:
    void release_held() {
        line_.held_by_xoff_ = false;
        if (line_.held_.empty()) return;
        line_.to_peer_.insert(line_.to_peer_.end(), line_.held_.begin(), line_.held_.end());
        line_.held_.clear();
        line_.service_peer();  // released bytes leave at once
    }
    // XON and XOFF act when they arrive, even while nobody reads the data before them.
    void act_on_flow_control() {
        // Without flow control XON and XOFF are plain data and must stay in the input.
        if (!line_.xon_xoff_) return;
        const Nanos now = clock().now();
        for (auto it = line_.to_tool_.begin(); it != line_.to_tool_.end() && it->at <= now;) {
            if (it->byte != kXon && it->byte != kXoff) {
                ++it;
                continue;
            }
            // The last of several decides: an XOFF followed by an XON leaves the line released.
            line_.held_by_xoff_ = it->byte == kXoff;
            it = line_.to_tool_.erase(it);
        }
        // After the scan: releasing lets the peer answer, which may add to the input.
        if (!line_.held_by_xoff_) release_held();
    }

    LoopbackLine& line_;
};

// Ports made from one line share its state: while one is open, opening another gives already_open.
std::unique_ptr<SerialPort> LoopbackLine::make_port() {
    return std::make_unique<LoopbackPort>(*this);
}

std::vector<std::uint8_t> LoopbackLine::take_received() {
    std::vector<std::uint8_t> out;
    // The swap empties to_peer_, so each byte is handed out once.
    out.swap(to_peer_);
    return out;
}

void LoopbackLine::send(std::span<const std::uint8_t> bytes, std::optional<Nanos> at) {
    const Nanos when = at.value_or(clock_.now());
    // Arrivals stay in order: a byte never overtakes one queued before it.
    const Nanos floor = to_tool_.empty() ? when : std::max(when, to_tool_.back().at);
    // With the last queued byte due at 50, bytes sent for 30 are due at 50 as well.
    for (auto b : bytes) to_tool_.push_back({b, floor});
}

void LoopbackLine::send_text(std::string_view text, std::optional<Nanos> at) {
    send(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), at);
}

void LoopbackLine::hang_up() {
    dsr_ = dcd_ = false;
    const Nanos now = clock_.now();
    // Bytes that have arrived remain readable; those still on their way are lost.
    std::erase_if(to_tool_, [now](const Arrival& a) { return a.at > now; });
}

void LoopbackLine::service_peer() {
    if (!peer_) return;
    const Nanos now = clock_.now();
    peer_wakeup_ = peer_->service(*this, now);
    // A wakeup that is not in the future would let a waiting loop sleep for no time and spin
    // without the clock moving, so it is put one tick ahead.
    if (peer_wakeup_ && *peer_wakeup_ <= now) peer_wakeup_ = ticks_from(now, 1);
}

std::optional<Nanos> LoopbackLine::next_event() const {
    std::optional<Nanos> next = peer_wakeup_;
    // The front of the queue is its earliest arrival: with a wakeup at 80 and an arrival at 60 the
    // result is 60.
    if (!to_tool_.empty() && (!next || to_tool_.front().at < *next)) next = to_tool_.front().at;
    return next;
}

}  // namespace e7700
