// SPDX-License-Identifier: MIT
#include "link/transact.h"

#include <algorithm>
#include <utility>

#include "console/clock_services.h"
#include "console/keyboard.h"
#include "link/line.h"

namespace e7700 {
namespace {

constexpr int kAttempts = 3;
constexpr std::size_t kBlankFilled = 255;
// The most bits a character takes on the wire: start, 8 data, parity and 2 stop bits.
constexpr std::uint64_t kBitsPerByte = 12;
constexpr std::string_view kNoCarrier = "NO CARRIER";
// The fewest bits a character takes (start, 7 data, stop), so that a wait timed by them ends
// before the bytes it waits for have all come; and the longest such wait, so that a slow line
// is still looked at often.
constexpr std::uint64_t kFewestBitsPerByte = 9;
constexpr Nanos kLongestGather = std::chrono::milliseconds(50);
constexpr Nanos kWaitingTick = std::chrono::milliseconds(250);

void prepare_reply_buffer(Link& link) {
    std::fill_n(link.response_buffer.begin(), kBlankFilled, static_cast<std::uint8_t>(' '));
    link.response_buffer[kBlankFilled] = 0;
}

Nanos wire_time(const Link& link, std::size_t bytes) {
    if (link.active.baud == 0) return Nanos(0);
    return Nanos(
        static_cast<std::int64_t>(bytes * kBitsPerByte * 1'000'000'000ull / link.active.baud));
}

// When a reply to a request sent at `sent` must have begun (the reply time-out, in ticks) and
// when it must be whole: the time-out plus twice the wire time of `size` bytes. A peer that
// drips its bytes cannot hold an attempt longer than that.
struct ReplyDeadlines {
    Nanos first_byte;
    Nanos whole;
};

ReplyDeadlines reply_deadlines(const Link& link, Nanos sent, std::size_t size) {
    const std::uint64_t ticks = std::uint64_t{link.active.reply_timeout} * kTicksPerSecond;
    return {ticks_from(sent, ticks), sent + tick_duration(ticks) + 2 * wire_time(link, size)};
}

// The bytes a reply to the request can take on the wire, the larger of acceptance and refusal.
std::size_t reply_size(std::span<const std::uint8_t> request) {
    const std::size_t accepted =
        packet::accepted_reply_length(request).value_or(packet::kMaxLength);
    return std::max(accepted, packet::kRefusalLength) + 1;
}

// Waits for a byte until `deadline`, in ticks of kWaitingTick where someone is told of them.
std::optional<std::uint8_t> byte_by(Link& link, SerialPort& port, Nanos deadline) {
    auto b = port.get_byte();
    while (!b) {
        const Nanos until = link.while_waiting
                                ? std::min(deadline, link.console.clock.now() + kWaitingTick)
                                : deadline;
        if (port.wait_readable(until)) {
            b = port.get_byte();
            continue;
        }
        // A port that cannot wait (its connection gone) returns early: no tick for that.
        if (until == deadline || link.console.clock.now() < until) break;
        link.while_waiting();
    }
    return b ? b : port.get_byte();
}

// While the rest of a packet is still on the wire, lets all but its last byte arrive before
// they are taken: one wake for many bytes instead of one a byte, which on a paced line costs
// more than the rest of the transfer (several lines at once: most of a core). The last byte
// is still taken the moment it comes; a line faster than its speed has them waiting already.
void let_the_rest_arrive(Link& link, std::size_t remaining, Nanos deadline) {
    if (link.active.baud == 0 || remaining < 2) return;
    const Nanos now = link.console.clock.now();
    const Nanos gathered = Nanos(static_cast<std::int64_t>((remaining - 1) * kFewestBitsPerByte *
                                                           1'000'000'000ull / link.active.baud));
    link.console.clock.sleep_until(std::min({now + gathered, now + kLongestGather, deadline}));
}

enum class Received { packet, nothing, cut_short };

// One packet as its length byte announces it, into link.response_buffer; `size` is the count
// of bytes stored. Each byte after the first must also come while the clock's seconds value
// changes fewer than reply_timeout times.
Received receive_packet(Link& link, SerialPort& port, const ReplyDeadlines& deadlines,
                        std::size_t& size) {
    size = 0;
    const auto first = byte_by(link, port, deadlines.first_byte);
    if (!first) return Received::nothing;
    link.response_buffer[0] = *first;
    size = 1;
    const std::size_t length = *first;  // at most 255: the packet fits the buffer
    const Nanos per_byte = seconds_changes_budget(link.active.reply_timeout);
    for (std::size_t i = 1; i <= length; ++i) {
        auto b = port.get_byte();
        if (!b) {
            const Nanos deadline = std::min(link.console.clock.now() + per_byte, deadlines.whole);
            let_the_rest_arrive(link, length + 1 - i, deadline);
            b = port.get_byte();
            if (!b) b = byte_by(link, port, deadline);
        }
        if (!b) return Received::cut_short;
        link.response_buffer[i] = *b;
        size = i + 1;
    }
    return Received::packet;
}

// Bytes that answer nothing the tool asked. Through a modem they may be the modem's own
// "NO CARRIER", which ends the link as it does anywhere.
void discard(Link& link, std::span<const std::uint8_t> bytes, std::string_view why) {
    const int port = link.active.port;
    link.trace.packet_received(port, bytes);
    link.trace.note(port, why);
    if (link.state() != LinkState::modem) return;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.find(kNoCarrier) != std::string_view::npos) link.link_lost();
}

void count_packet_received(Link& link) {
    if (link.replies_owed > 0) --link.replies_owed;
}

}  // namespace

SendResult send_packet_only(Link& link, std::span<const std::uint8_t> request) {
    if (link.state() == LinkState::off_line) return SendResult::off_line;
    link.check_link();
    link.trace.packet_sent(link.active.port, request);
    put_bytes(link, link.active.port, request);
    return SendResult::sent;
}

ExchangeResult packet_exchange(Link& link, std::span<const std::uint8_t> request) {
    if (link.state() == LinkState::off_line) return ExchangeResult::off_line;
    link.check_link();
    const int port = link.active.port;
    flush_line(link, port);
    link.trace.packet_sent(port, request);
    put_bytes(link, port, request);
    ++link.replies_owed;
    prepare_reply_buffer(link);
    SerialPort* p = link.port(port);
    if (!p) return ExchangeResult::no_reply;

    const ReplyDeadlines deadlines =
        reply_deadlines(link, link.console.clock.now(), reply_size(request));
    for (;;) {
        std::size_t size = 0;
        const Received received = receive_packet(link, *p, deadlines, size);
        const auto bytes = std::span<const std::uint8_t>(link.response_buffer).first(size);
        if (received == Received::nothing) {
            link.trace.note(port, "no reply");
            return ExchangeResult::no_reply;
        }
        if (received == Received::cut_short) {
            discard(link, bytes, "reply cut short");
            return ExchangeResult::no_reply;
        }
        count_packet_received(link);
        if (packet::reply_fits(request, bytes)) {
            link.trace.packet_received(port, bytes);
            return ExchangeResult::reply;
        }
        discard(link, bytes, "reply discarded: it does not fit the request");
    }
}

void discard_owed_replies(Link& link) {
    const std::uint32_t owed = std::exchange(link.replies_owed, 0);
    if (owed == 0 || link.state() == LinkState::off_line) return;
    SerialPort* p = link.port(link.active.port);
    if (!p) return;
    // The PBX answers in order, so late answers come one behind the other; each may take up
    // to a reply time-out, like any reply.
    for (std::uint32_t i = 0; i < owed; ++i) {
        std::size_t size = 0;
        const ReplyDeadlines deadlines =
            reply_deadlines(link, link.console.clock.now(), packet::kMaxPacketSize);
        const Received received = receive_packet(link, *p, deadlines, size);
        if (received == Received::nothing) break;
        discard(link, std::span<const std::uint8_t>(link.response_buffer).first(size),
                "late reply discarded");
        if (received == Received::cut_short) break;
    }
}

TransactResult packet_transact(Link& link, std::span<const std::uint8_t> request, OnF8 on_f8) {
    discard_owed_replies(link);
    TransactResult result = TransactResult::no_reply;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (link.state() == LinkState::off_line) return TransactResult::off_line;
        if (attempt > 0 && on_f8 == OnF8::abort && poll_key(link.console) == KEY_F8) {
            link.trace.note(link.active.port, "F8 between attempts");
            return TransactResult::aborted;
        }
        switch (packet_exchange(link, request)) {
            case ExchangeResult::off_line:
                return TransactResult::off_line;
            case ExchangeResult::no_reply:
                result = TransactResult::no_reply;
                continue;
            case ExchangeResult::reply:
                break;
        }
        // A refusal must be whole too: a corrupted one could name any reason.
        if (!packet::checksum_ok(link.reply())) {
            link.trace.note(link.active.port, "reply checksum wrong");
            result = TransactResult::bad_reply;
            continue;
        }
        if (packet::check_reply(link.reply()).outcome == packet::ReplyOutcome::Accepted)
            return TransactResult::accepted;
        result = TransactResult::refused;
    }
    return result;
}

}  // namespace e7700
