// SPDX-License-Identifier: MIT
#include "link/link.h"

#include <cstring>

#include "console/clock_services.h"
#include "console/messages.h"
#include "link/line.h"
#include "link/link_lost.h"
#include "link/modem.h"

namespace e7700 {

std::uint16_t reply_timeout_for(std::uint32_t baud, bool modem) {
    // 16-bit arithmetic on the baud value, as the time-out has always been computed.
    const auto per_tick = static_cast<std::uint16_t>(static_cast<std::uint16_t>(baud) / 12u);
    // At 300 baud per_tick is 25 and 256 / 25 gives 10, so a reply may take 15 s on a direct line
    // and 20 s through a modem. At 9600 it is 800, the division gives 0 and only the margin
    // remains. A per_tick of 0 would divide by zero and gets 256 instead.
    const std::uint16_t line_time =
        per_tick == 0 ? 256 : static_cast<std::uint16_t>(256u / per_tick);
    return static_cast<std::uint16_t>(line_time + (modem ? 10 : 5));
}

Link::Link(Console& c, ComPorts& p, Trace t)
    : console(c), ports(p), trace(std::move(t)), carrier_watch_(c.clock, *this, trace) {
    console.link_watch = this;
}

Link::~Link() {
    // Cleared only if it is still this link, so that a link registered later keeps its place.
    if (console.link_watch == this) console.link_watch = nullptr;
    // The sinks set by hear_port capture this, and the ports are only referenced here and may live
    // on. A sink left in place could call into a destroyed Link.
    for (int i = 0; i < kComPortCount; ++i)
        if (SerialPort* p = ports.at(i)) p->set_notice_sink(nullptr);
}

void Link::hear_port(int index) {
    SerialPort* p = port(index);
    if (!p) return;
    p->set_notice_sink([this, index](PortNotice kind, std::string_view text) {
        trace.note(index, text);
        if (kind == PortNotice::warning && on_warning) on_warning(text);
    });
}

void Link::record_connection(LinkState state, int port, NlMode nl, std::uint32_t baud,
                             bool auto_dialled) {
    active.port = port;
    active.nl_mode = nl;
    active.reply_timeout = reply_timeout_for(baud, state == LinkState::modem);
    active.baud = baud;
    // Answers still owed on an earlier connection will not arrive on this one, so both counts
    // start from zero.
    replies_owed = 0;
    lines_owed = 0;
    active.auto_dialled = auto_dialled;
    console.link_state = state;
    // Taken from ports directly: port() may hand out the carrier watch itself, and the watch must
    // be given the real port.
    SerialPort* line = ports.at(port);
    if (state == LinkState::modem && line != nullptr)
        carrier_watch_.watch(*line, port);
    else
        carrier_watch_.stop();
}

void Link::record_failure(int port, std::string reason, std::string_view what) {
    if (what.empty())
        trace.note(port, reason);
    else
        trace.note(port, reason.empty() ? std::string(what) : std::string(what) + ": " + reason);
    // Moved only now because the trace notes above still read it. The text in what goes to the
    // trace alone, so failure() returns the bare reason.
    failure_ = std::move(reason);
}

SerialPort* Link::port(int index) {
    SerialPort* line = ports.at(index);
    // Only the port being watched is replaced by the watch; another port opened during a modem
    // call is returned as it is.
    if (state() == LinkState::modem && carrier_watch_.watches(line)) return &carrier_watch_;
    return line;
}

bool Link::link_alive() {
    switch (state()) {
        case LinkState::off_line:
            return true;
        case LinkState::rs232c:
            return dsr_present(*this, active.port);
        case LinkState::modem:
            // The modem's "NO CARRIER" already seen needs no second look at carrier detect.
            if (carrier_watch_.carrier_gone()) return false;
            // The order matters: no_carrier_pending consumes a received line, so it runs only once
            // carrier detect is known to be on.
            return carrier_present(*this, active.port) && !no_carrier_pending(*this, active.port) &&
                   dsr_present(*this, active.port);
    }
    return true;
}

void Link::link_lost() {
    // Kept because the state is overwritten next, while the choice between resetting a modem and
    // closing a direct line still depends on it.
    const LinkState was = state();
    // Off-line from here on, so that nothing below watches the line again.
    console.link_state = LinkState::off_line;
    carrier_watch_.stop();
    trace.note(active.port, "link lost");
    show_error(console, ErrorCode::line_disconnected);
    // Each message stays a second: the main menu that follows would take the row at once.
    show_op_message_during(console, op_message::disconnecting, kConfirmationSeconds, [&] {
        if (was == LinkState::modem)
            modem_reset_close(*this, active.port);
        else
            close_line(*this, active.port);
    });
    show_op_message(console, op_message::disconnecting_done);
    show_link_state(console, LinkState::off_line);
    wait_seconds(console, kConfirmationSeconds);
    // Thrown last, when the line is released and the messages have been shown, so the catcher has
    // nothing left to clean up on the link.
    throw LinkLost();
}

void Link::check_link() {
    if (state() != LinkState::off_line && !link_alive()) link_lost();
}

std::string_view Link::reply_text() const {
    const char* text = reinterpret_cast<const char*>(response_buffer.data());
    // The buffer need not hold a zero byte, so the search stops at its end. The view points into
    // response_buffer and changes with the next reply.
    return std::string_view(text, strnlen(text, response_buffer.size()));
}

}  // namespace e7700
