// SPDX-License-Identifier: MIT
#include "link/carrier_watch.h"

#include <algorithm>
#include <string_view>

namespace e7700 {
namespace {

// The modem's result line as it sends it: after a line start, the text, then CR.
constexpr std::string_view kNoCarrier = "NO CARRIER";
// How often carrier detect is looked at while the tool waits on the line.
constexpr Nanos kCarrierLook = std::chrono::milliseconds(100);
// As carrier_present: carrier detect must stay off this long (54 ticks) to count as gone.
constexpr std::uint64_t kCarrierGraceTicks = 54;
// The most bytes taken ahead of the reader: a flood cannot grow the watch.
constexpr std::size_t kAheadLimit = 4 * kSerialBufferSize;

bool line_start(std::uint8_t byte) {
    return byte == '\r' || byte == '\n' || byte == '\0';
}

}  // namespace

CarrierWatch::CarrierWatch(Clock& clock, LinkWatch& lost, Trace& trace)
    : SerialPort(clock), lost_(lost), trace_(trace) {}

void CarrierWatch::watch(SerialPort& port, int index) {
    port_ = &port;
    index_ = index;
    watching_ = true;
    gone_ = false;
    recent_.fill(0);
    carrier_off_since_.reset();
    ahead_.clear();
}

void CarrierWatch::stop() {
    watching_ = false;
}

bool CarrierWatch::watches(const SerialPort* port) const {
    return watching_ && port_ == port && port_->is_open();
}

bool CarrierWatch::carrier_gone() {
    take_arrived();
    return watching_ && gone_;
}

void CarrierWatch::carrier_lost(std::string_view how) {
    trace_.note(index_, how);
    stop();  // the loss is handled once; what follows releases the plain port
    lost_.link_lost();
}

void CarrierWatch::take_arrived() {
    if (!watching_ || gone_) return;
    while (ahead_.size() < kAheadLimit) {
        const auto b = port_->get_byte();
        if (!b) return;
        ahead_.push_back(*b);
        if (ends_no_carrier(*b)) {
            // The modem's words are not the PBX's data; what follows them is the modem's too.
            ahead_.erase(ahead_.end() - std::min(ahead_.size(), recent_.size()), ahead_.end());
            gone_ = true;
            trace_.note(index_, "the modem says NO CARRIER");
            return;
        }
    }
}

bool CarrierWatch::ends_no_carrier(std::uint8_t byte) {
    std::rotate(recent_.begin(), recent_.begin() + 1, recent_.end());
    recent_.back() = byte;
    if (byte != '\r' || !line_start(recent_.front())) return false;
    return std::string_view(reinterpret_cast<const char*>(recent_.data() + 1), kNoCarrier.size()) ==
           kNoCarrier;
}

void CarrierWatch::look_at_carrier() {
    const Nanos now = clock().now();
    if (port_->modem_status().dcd) {
        carrier_off_since_.reset();
        return;
    }
    if (!carrier_off_since_) carrier_off_since_ = now;
    if (now >= ticks_from(*carrier_off_since_, kCarrierGraceTicks))
        carrier_lost("carrier detect off: link lost");
}

OpenResult CarrierWatch::open(const LineSettings& settings) {
    return port_->open(settings);
}

std::string CarrierWatch::open_failure() const {
    return port_->open_failure();
}

void CarrierWatch::close() {
    stop();
    port_->close();
}

bool CarrierWatch::is_open() const {
    return port_->is_open();
}

void CarrierWatch::flush() {
    // The modem's words may be among what would be thrown away.
    const bool gone = carrier_gone();
    ahead_.clear();
    if (gone) carrier_lost("NO CARRIER before a request: link lost");
    port_->flush();
}

void CarrierWatch::set_xon_xoff(bool on) {
    port_->set_xon_xoff(on);
}

void CarrierWatch::set_rts(bool on) {
    port_->set_rts(on);
}

void CarrierWatch::set_dtr(bool on) {
    port_->set_dtr(on);
}

bool CarrierWatch::put_byte(std::uint8_t byte) {
    return port_->put_byte(byte);
}

bool CarrierWatch::put_bytes(std::span<const std::uint8_t> bytes) {
    return port_->put_bytes(bytes);
}

std::optional<std::uint8_t> CarrierWatch::get_byte() {
    take_arrived();
    if (!ahead_.empty()) {
        const std::uint8_t b = ahead_.front();
        ahead_.pop_front();
        return b;
    }
    if (watching_) return std::nullopt;  // take_arrived has emptied the port
    return port_->get_byte();
}

bool CarrierWatch::wait_readable(Nanos deadline) {
    take_arrived();
    if (!ahead_.empty()) return true;
    if (!watching_) return port_->wait_readable(deadline);
    for (;;) {
        // Nothing more will come from the PBX: waiting for it is where the loss is seen.
        if (gone_) carrier_lost("NO CARRIER while waiting on the line: link lost");
        if (port_->wait_readable(std::min(deadline, clock().now() + kCarrierLook))) {
            take_arrived();
            if (!ahead_.empty()) return true;
            continue;
        }
        look_at_carrier();
        if (clock().now() >= deadline) return false;
    }
}

bool CarrierWatch::receive_empty() {
    take_arrived();
    if (!ahead_.empty()) return false;
    return watching_ || port_->receive_empty();
}

bool CarrierWatch::transmit_empty() {
    return port_->transmit_empty();
}

bool CarrierWatch::wait_transmit_empty(Nanos deadline) {
    return port_->wait_transmit_empty(deadline);
}

ModemStatus CarrierWatch::modem_status() {
    ModemStatus status = port_->modem_status();
    if (carrier_gone()) status.dcd = false;
    return status;
}

void CarrierWatch::set_break(bool on) {
    port_->set_break(on);
}

void CarrierWatch::set_notice_sink(NoticeSink sink) {
    if (port_) port_->set_notice_sink(std::move(sink));
}

}  // namespace e7700
