// SPDX-License-Identifier: MIT
#include "platform/telnet_stream.h"

#include <libtelnet.h>

namespace e7700 {
namespace {

// Turns libtelnet's callbacks into three queues that the owner empties: received data, bytes to
// send, and events. receive() and the sending methods call into libtelnet, which calls on_event()
// back before they return; take() then files what it brought. Since no socket is touched here,
// receive() alone can fill outgoing_ with negotiation answers, and the caller has to write them
// out for the peer to see them.
std::span<const std::uint8_t> bytes_of(const char* buffer, std::size_t size) {
    return {reinterpret_cast<const std::uint8_t*>(buffer), size};
}

const char* chars_of(std::span<const std::uint8_t> bytes) {
    return reinterpret_cast<const char*>(bytes.data());
}

}  // namespace

// Defined here so that the header needs no libtelnet types beyond two forward declarations.
struct TelnetStream::OptionTable {
    std::vector<telnet_telopt_t> entries;
};

TelnetStream::TelnetStream(std::span<const TelnetOption> options)
    : options_(std::make_unique<OptionTable>()) {
    // An option with local true and remote false becomes WILL and DONT: agreed to on this side,
    // refused on the peer's.
    for (const TelnetOption& o : options)
        options_->entries.push_back(
            {o.code, static_cast<unsigned char>(o.local ? TELNET_WILL : TELNET_WONT),
             static_cast<unsigned char>(o.remote ? TELNET_DO : TELNET_DONT)});
    // libtelnet gets no count; the code -1 marks the end of the table.
    options_->entries.push_back({-1, 0, 0});
    // Comes after the last push_back, because growing the vector later could move the entries
    // libtelnet points to. `this` is handed over as well, so the object must stay at its address.
    telnet_ = telnet_init(options_->entries.data(), &TelnetStream::on_event, 0, this);
}

TelnetStream::~TelnetStream() {
    if (telnet_) telnet_free(telnet_);
}

void TelnetStream::receive(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty()) telnet_recv(telnet_, chars_of(bytes), bytes.size());
}

void TelnetStream::send_data(std::span<const std::uint8_t> data) {
    if (!data.empty()) telnet_send(telnet_, chars_of(data), data.size());
}

void TelnetStream::offer(std::uint8_t option) {
    telnet_negotiate(telnet_, TELNET_WILL, option);
}

void TelnetStream::ask(std::uint8_t option) {
    telnet_negotiate(telnet_, TELNET_DO, option);
}

void TelnetStream::subnegotiate(std::uint8_t option, std::span<const std::uint8_t> payload) {
    telnet_subnegotiation(telnet_, option, chars_of(payload), payload.size());
}

void TelnetStream::send_command(std::uint8_t command) {
    telnet_iac(telnet_, command);
}

void TelnetStream::on_event(telnet_t*, telnet_event_t* event, void* self) {
    static_cast<TelnetStream*>(self)->take(*event);
}

void TelnetStream::take(const telnet_event_t& event) {
    using Kind = TelnetEvent::Kind;
    // An event that comes when data_ holds 5 bytes gets offset 5: those 5 belong before it.
    // Offsets count from the front of data_, so a caller clearing data_ must deal with the waiting
    // events too.
    const auto queue = [this](TelnetEvent e) {
        e.data_offset = data_.size();
        events_.push_back(std::move(e));
    };
    switch (event.type) {
        case TELNET_EV_DATA: {
            const auto bytes = bytes_of(event.data.buffer, event.data.size);
            data_.insert(data_.end(), bytes.begin(), bytes.end());
            return;
        }
        // Whatever libtelnet wants on the wire comes through here, escaped data and negotiation
        // answers alike.
        case TELNET_EV_SEND: {
            const auto bytes = bytes_of(event.data.buffer, event.data.size);
            outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
            return;
        }
        // DO and DONT speak of the option on our side, WILL and WONT of the peer's.
        case TELNET_EV_DO:
            queue({Kind::local_on, event.neg.telopt, {}, {}});
            return;
        case TELNET_EV_DONT:
            queue({Kind::local_off, event.neg.telopt, {}, {}});
            return;
        case TELNET_EV_WILL:
            queue({Kind::remote_on, event.neg.telopt, {}, {}});
            return;
        case TELNET_EV_WONT:
            queue({Kind::remote_off, event.neg.telopt, {}, {}});
            return;
        case TELNET_EV_SUBNEGOTIATION: {
            const auto bytes = bytes_of(event.sub.buffer, event.sub.size);
            // The payload is copied because libtelnet's buffer is good only during the callback.
            queue({Kind::subnegotiation,
                   event.sub.telopt,
                   std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                   {}});
            return;
        }
        case TELNET_EV_IAC:
            queue({Kind::command, event.iac.cmd, {}, {}});
            return;
        case TELNET_EV_WARNING:
        case TELNET_EV_ERROR:
            // Warnings and errors share one member of the event union. A null msg becomes "",
            // since a std::string cannot be built from null.
            queue({Kind::protocol_error, 0, {}, event.error.msg ? event.error.msg : ""});
            return;
        default:
            return;  // the options this program never enables (compression, ZMP, ...)
    }
}

}  // namespace e7700
