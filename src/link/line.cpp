// SPDX-License-Identifier: MIT
#include "link/line.h"

#include <algorithm>

#include "console/clock_services.h"

namespace e7700 {
namespace {

constexpr std::uint16_t kSettleTicks = 9;
constexpr int kOpenAttempts = 3;
constexpr int kTransmitDrainSeconds = 10;
constexpr std::uint16_t kDsrRecheckTicks = 4;
// At about 18 ticks to the second this gives a lost carrier some three seconds to come back, where
// DSR gets less than a quarter of a second.
constexpr std::uint16_t kCarrierRecheckTicks = 54;
constexpr std::uint16_t kNoCarrierLineTicks = 18;
constexpr std::string_view kNoCarrier = "NO CARRIER";
constexpr std::string_view kCannotOpen = "port cannot be opened";

SerialPort::LineEnd line_end(NlMode nl) {
    return nl == NlMode::cr ? SerialPort::LineEnd::cr : SerialPort::LineEnd::cr_lf;
}

}  // namespace

Nanos seconds_changes_budget(int n) {
    // A count of 10 gives 9.5 s and a count of 1 gives 0.5 s. Zero or less must give no wait at
    // all, as the subtraction below would make the budget negative.
    if (n <= 0) return Nanos(0);
    return std::chrono::seconds(n) - std::chrono::milliseconds(500);
}

int open_line(Link& link, int port, const LineSettings& settings) {
    // Cleared before anything can fail, so that failure() afterwards speaks of this attempt and
    // not of an earlier one.
    link.clear_failure();
    SerialPort* p = link.port(port);
    if (!p) {
        link.record_failure(port, "no such port", kCannotOpen);
        return static_cast<int>(OpenResult::no_such_port);
    }
    // Why the port could not be opened, for the trace and the caller.
    const auto refused = [&](OpenResult result, std::string why) {
        link.record_failure(port, std::move(why), kCannotOpen);
        return static_cast<int>(result);
    };
    // Connected before the first open, so that what the port reports while opening already reaches
    // the trace.
    link.hear_port(port);
    OpenResult result = OpenResult::failed;
    std::string why;
    // Only already_open leads to another attempt: the port is closed, given 9 ticks to settle and
    // opened again. Any other failure returns at once. If the third attempt still finds the port
    // open, the loop ends and the last reason is reported.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        result = p->open(settings);
        if (result == OpenResult::already_open) {
            why = p->open_failure();  // before the close, which finds nothing of ours to close
            link.trace.note(port, "port already open: closed and opened again");
            close_line(link, port);
            wait_ticks(link.console, kSettleTicks);
            continue;
        }
        if (result != OpenResult::ok) return refused(result, p->open_failure());
        wait_ticks(link.console, kSettleTicks);
        // Flow control suits the text login that comes first. It has to go off again for the
        // binary mode, where 0x11 and 0x13 are data; flow_control_off does that.
        p->set_xon_xoff(true);
        p->set_rts(true);
        p->set_dtr(true);
        wait_ticks(link.console, kSettleTicks);
        // Flushed last, after the second settling wait, so that stray bytes received while RTS and
        // DTR came up are not taken for the start of an answer.
        p->flush();
        link.trace.note(port, "port open");
        return static_cast<int>(result);
    }
    return refused(result, why);
}

void close_line(Link& link, int port) {
    SerialPort* p = link.port(port);
    if (!p) return;
    p->set_rts(false);
    p->set_dtr(false);
    // Asked before the close, which would change the answer. Only the note depends on it: the
    // lines are dropped and the port is closed in either case, so a port that is not open may be
    // passed.
    if (p->is_open()) link.trace.note(port, "port closed");
    p->close();
}

void flush_line(Link& link, int port) {
    if (SerialPort* p = link.port(port)) p->flush();
}

void flow_control_off(Link& link, int port) {
    if (SerialPort* p = link.port(port)) p->set_xon_xoff(false);
}

bool put_byte(Link& link, int port, std::uint8_t byte) {
    SerialPort* p = link.port(port);
    return p && p->put_byte(byte);
}

void put_bytes(Link& link, int port, std::span<const std::uint8_t> bytes) {
    if (SerialPort* p = link.port(port)) p->put_bytes(bytes);
}

std::optional<std::uint8_t> get_byte(Link& link, int port) {
    SerialPort* p = link.port(port);
    if (!p) return std::nullopt;
    return p->get_byte();
}

std::optional<std::uint8_t> get_byte_wait(Link& link, int port, std::uint16_t ticks) {
    SerialPort* p = link.port(port);
    if (!p) {
        // The time is spent even without a port, so a caller that polls in a loop keeps its timing
        // instead of spinning.
        wait_ticks(link.console, ticks);
        return std::nullopt;
    }
    return p->get_byte_wait(ticks);
}

bool send_text_line(Link& link, int port, std::string_view text, NlMode nl, bool secret) {
    SerialPort* p = link.port(port);
    if (!p) return false;
    if (secret)
        link.trace.secret_sent(port);
    else
        link.trace.line_sent(port, text);
    // The first refused byte ends the sending, so false does not mean that nothing went out: part
    // of the line may already be on its way.
    for (char c : text)
        if (!p->put_byte(static_cast<std::uint8_t>(c))) return false;
    if (!p->put_byte('\r')) return false;
    if (nl == NlMode::cr_lf && !p->put_byte('\n')) return false;
    // The drain budget is 9.5 s and starts only once the last byte has been handed to the port.
    const Nanos deadline = link.console.clock.now() + seconds_changes_budget(kTransmitDrainSeconds);
    if (p->wait_transmit_empty(deadline)) return true;
    link.trace.note(port, "transmit buffer did not empty");
    return false;
}

bool read_text_line(Link& link, int port, int seconds, std::span<char> buffer, NlMode nl) {
    SerialPort* p = link.port(port);
    if (buffer.empty()) return false;
    // Terminated before the port is looked up, so the buffer reads as an empty string when there
    // is no port, and an older line is not mistaken for a new one.
    buffer[0] = '\0';
    if (!p) return false;
    const auto idle = tick_duration(static_cast<std::uint64_t>(seconds) * kTicksPerSecond);
    // A larger buffer is used only up to kLinkBufferSize, which is 1023 characters and the
    // terminator.
    const std::size_t n =
        p->read_line(buffer.first(std::min(buffer.size(), kLinkBufferSize)), line_end(nl), idle);
    if (n == 0) {
        link.trace.note(port, "no line");
        return false;
    }
    link.trace.line_received(port, std::string_view(buffer.data(), n));
    return true;
}

bool read_text_line(Link& link, int port, int seconds, NlMode nl) {
    return read_text_line(link, port, seconds, link.line_buffer, nl);
}

void send_break(Link& link, int port, std::uint8_t ticks) {
    if (SerialPort* p = link.port(port)) {
        link.trace.note(port, "break");
        p->send_break(ticks);
    }
}

bool dsr_present(Link& link, int port) {
    SerialPort* p = link.port(port);
    if (!p) return false;
    if (p->modem_status().dsr) return true;
    // Reached only when the first look found DSR off, so checking a healthy line costs no time.
    wait_ticks(link.console, kDsrRecheckTicks);
    return p->modem_status().dsr;
}

bool carrier_present(Link& link, int port) {
    SerialPort* p = link.port(port);
    if (!p) return false;
    if (p->modem_status().dcd) return true;
    // This blocks the caller for the full 54 ticks, but only when carrier detect was off at the
    // first look.
    wait_ticks(link.console, kCarrierRecheckTicks);
    return p->modem_status().dcd;
}

bool no_carrier_pending(Link& link, int port) {
    SerialPort* p = link.port(port);
    // With nothing received the answer is immediate; without this test each check of a quiet line
    // would sit out the one-second idle budget.
    if (!p || p->receive_empty()) return false;
    // The line goes into link.line_buffer, so text from an earlier read_text_line does not survive
    // this check if something was waiting. Copy what link.line() returned before checking the
    // link.
    const std::size_t n = p->read_line(link.line_buffer, SerialPort::LineEnd::cr_lf,
                                       tick_duration(kNoCarrierLineTicks));
    if (n == 0) return false;
    const std::string_view text(link.line_buffer.data(), n);
    link.trace.line_received(port, text);
    return text.find(kNoCarrier) != std::string_view::npos;
}

}  // namespace e7700
