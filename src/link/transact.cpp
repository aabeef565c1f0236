#include "link/transact.h"

#include <algorithm>

#include "console/clock_services.h"
#include "link/line.h"

namespace e7700 {
namespace {

constexpr int kAttempts = 3;
constexpr std::size_t kBlankFilled = 255;

void prepare_reply_buffer(Link& link) {
    std::fill_n(link.response_buffer.begin(), kBlankFilled, static_cast<std::uint8_t>(' '));
    link.response_buffer[kBlankFilled] = 0;
}

}  // namespace

bool send_packet_only(Link& link, std::span<const std::uint8_t> request) {
    if (link.state() == LinkState::off_line) return false;
    link.check_link();
    link.trace.packet_sent(link.active.port, request);
    put_bytes(link, link.active.port, request);
    return true;
}

bool packet_exchange(Link& link, std::span<const std::uint8_t> request) {
    if (link.state() == LinkState::off_line) return false;
    link.check_link();
    const int port = link.active.port;
    flush_line(link, port);
    link.trace.packet_sent(port, request);
    put_bytes(link, port, request);
    prepare_reply_buffer(link);

    const std::uint16_t timeout = link.active.reply_timeout;
    const auto first =
        get_byte_wait(link, port, static_cast<std::uint16_t>(timeout * kTicksPerSecond));
    if (!first) {
        link.trace.note(port, "no reply");
        return false;
    }
    link.response_buffer[0] = *first;
    const std::size_t length = *first;  // at most 255: the packet fits the buffer
    SerialPort* p = link.port(port);
    const Nanos per_byte = seconds_changes_budget(timeout);
    for (std::size_t i = 1; i <= length; ++i) {
        std::optional<std::uint8_t> b = p ? p->get_byte() : std::nullopt;
        if (!b && p) {
            const Nanos deadline = link.console.clock.now() + per_byte;
            while (!b && p->wait_readable(deadline)) b = p->get_byte();
        }
        if (!b) {
            link.trace.packet_received(port, std::span(link.response_buffer).first(i));
            link.trace.note(port, "reply cut short");
            return false;
        }
        link.response_buffer[i] = *b;
    }
    link.trace.packet_received(port, std::span(link.response_buffer).first(length + 1));
    return true;
}

TransactResult packet_transact(Link& link, std::span<const std::uint8_t> request) {
    TransactResult result = TransactResult::no_reply;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (link.state() == LinkState::off_line) return TransactResult::bad_reply;
        if (!packet_exchange(link, request)) {
            result = TransactResult::no_reply;
            continue;
        }
        const packet::ReplyCheck check = packet::check_reply(link.reply());
        if (check.status == packet::kStatusChecksumWrong) {
            link.trace.note(link.active.port, "reply checksum wrong");
            result = TransactResult::bad_reply;
            continue;
        }
        if (check.outcome == packet::ReplyOutcome::Accepted) return TransactResult::accepted;
        result = TransactResult::refused;
    }
    return result;
}

}  // namespace e7700
