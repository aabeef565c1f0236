// SPDX-License-Identifier: MIT
#include "sim/com_port_server.h"

#include <algorithm>
#include <array>

#include "platform/com_port_option.h"

namespace e7700::sim {
namespace {

namespace cp = com_port;

// Puts a simulated connection behind a telnet stream with the COM port option, so that a client
// can set the serial line remotely. receive() separates data from telnet events, passes the data
// to the Connection and lets handle() and command() act on the events. Answers are handed to
// stream_, and output() takes them away together with the PBX's bytes, so it has to be called
// after receive() for the client to get them. The line settings, the modem state mask and the last
// reported state are kept between calls.
constexpr TelnetOption kOptions[] = {
    {kTelnetBinary, true, true},
    {kTelnetComPortOption, false, true},
};

// The rates a client may choose, unless the speed is held.
constexpr std::array<unsigned, 15> kSpeeds = {50,   75,   110,   150,   300,   600,    1200,  2400,
                                              4800, 9600, 19200, 38400, 57600, 115200, 230400};

constexpr std::uint8_t kFlowNone = 1;
// SET-CONTROL values that ask for a state instead of setting one.
constexpr std::uint8_t kBreakAsked = 4, kDtrAsked = 7, kRtsAsked = 10;
constexpr std::uint8_t kPurgeFromPbx = 1;
constexpr const char* kSignature = "e7700-pbxsim";

// The span points at the caller's byte, so that byte must outlive the use of the span.
std::span<const std::uint8_t> one(const std::uint8_t& byte) {
    return {&byte, 1};
}

}  // namespace

// baud is the rate reported until a client changes it; with Speed::held it is the only one
// accepted.
ComPortServer::ComPortServer(TraceSink& trace, Speed speed, unsigned baud)
    : trace_(trace), stream_(kOptions), speed_(speed), baud_(baud) {
    stream_.offer(kTelnetBinary);
    stream_.ask(kTelnetBinary);
    stream_.ask(kTelnetComPortOption);
}

void ComPortServer::receive(std::span<const std::uint8_t> bytes, Connection& connection,
                            Nanos now) {
    stream_.receive(bytes);
    auto& data = stream_.data();
    auto& events = stream_.events();
    std::size_t delivered = 0;
    // Passes on the data up to an offset that has not been delivered yet. An offset already passed
    // delivers nothing, so no byte goes out twice.
    const auto deliver = [&](std::size_t up_to) {
        if (up_to > delivered)
            connection.receive(std::span(data).subspan(delivered, up_to - delivered), now);
        delivered = std::max(delivered, up_to);
    };
    while (!events.empty()) {
        const TelnetEvent event = std::move(events.front());
        events.pop_front();
        // Data that came before an event goes first, so a new baud rate or a purge takes effect at
        // its place in the stream. With 5 data bytes and an event at offset 3, the connection gets
        // 3 bytes, the event is handled, then the last 2 follow.
        deliver(event.data_offset);
        handle(event, connection, now);
    }
    deliver(data.size());
    // Offsets count from the start of this buffer, so it has to be empty before the next call.
    data.clear();
}

packet::Bytes ComPortServer::output(Connection& connection, Nanos now) {
    // Drawn before the modem state is read, so the notice reflects the carrier after this call,
    // yet it enters the stream ahead of these bytes.
    const packet::Bytes pbx = connection.output(now);
    if (agreed_) notify_modem_state(connection);
    stream_.send_data(pbx);
    // Leaves an empty buffer behind, so nothing is sent twice.
    return std::exchange(stream_.outgoing(), {});
}

void ComPortServer::handle(const TelnetEvent& event, Connection& connection, Nanos now) {
    using Kind = TelnetEvent::Kind;
    switch (event.kind) {
        case Kind::remote_on:
            if (event.option != kTelnetComPortOption) return;
            agreed_ = true;
            trace(connection, now, "COM-PORT-OPTION agreed");
            return;
        case Kind::remote_off:
            if (event.option == kTelnetComPortOption) {
                agreed_ = false;
                trace(connection, now, "COM-PORT-OPTION refused by the client");
            }
            return;
        case Kind::subnegotiation:
            if (event.option != kTelnetComPortOption) return;
            // The first byte is the command code and is read below, so an empty subnegotiation has
            // to stop here.
            if (event.bytes.empty()) {
                trace(connection, now, "empty COM-PORT-OPTION subnegotiation");
                return;
            }
            command(event.bytes[0], std::span(event.bytes).subspan(1), connection, now);
            return;
        case Kind::protocol_error:
            trace(connection, now, "telnet protocol error: " + event.text);
            return;
        default:
            return;
    }
}

void ComPortServer::command(std::uint8_t code, std::span<const std::uint8_t> value,
                            Connection& connection, Nanos now) {
    const bool asks_current = value.size() == 1 && value[0] == cp::kCurrentValue;
    switch (code) {
        case cp::kSignature: {
            const std::string_view text = kSignature;
            answer(code,
                   std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
            return;
        }
        case cp::kSetBaudRate: {
            const auto asked = cp::baud_of(value);
            // With a held speed of 9600, a request for 19200 changes nothing and is answered with
            // 9600, which tells the client what is in force.
            const bool takes =
                asked && *asked != 0 &&
                (speed_ == Speed::held ? *asked == baud_
                                       : std::ranges::find(kSpeeds, *asked) != kSpeeds.end());
            if (takes) {
                baud_ = *asked;
                if (speed_ == Speed::set_by_client) connection.set_baud(baud_);
            }
            const auto kept = cp::baud_value(baud_);
            // A rate of 0 asks for the current one; it is answered but not traced as a change.
            if (asked && *asked != 0) settle(code, value, kept, connection, now);
            answer(code, kept);
            return;
        }
        case cp::kSetDataSize:
            // A value outside the range leaves the setting alone: if 5 is asked while 8 is in
            // force, the answer is 8.
            if (value.size() == 1 && (value[0] == 7 || value[0] == 8)) data_bits_ = value[0];
            break;
        case cp::kSetParity:
            if (value.size() == 1 && cp::parity_of(value[0])) parity_ = value[0];
            break;
        case cp::kSetStopSize:
            if (value.size() == 1 && (value[0] == 1 || value[0] == 2)) stop_bits_ = value[0];
            break;
        case cp::kSetControl: {
            if (value.size() != 1) break;
            // No control state is stored or passed to the connection; the answer follows from the
            // request alone.
            const std::uint8_t v = value[0];
            // Requests for a state are answered with the state; a change with itself.
            const std::uint8_t state = v == cp::kCurrentValue ? kFlowNone
                                       : v == kBreakAsked     ? cp::kBreakOff
                                       : v == kDtrAsked       ? cp::kDtrOn
                                       : v == kRtsAsked       ? cp::kRtsOn
                                                              : v;
            trace(connection, now, "SET-CONTROL " + cp::setting_text(code, value));
            answer(code, one(state));
            return;
        }
        case cp::kSetModemStateMask:
            // The new mask applies from the next change of state; setting it sends no notice by
            // itself.
            if (value.size() == 1) modem_mask_ = value[0];
            answer(code, one(modem_mask_));
            return;
        case cp::kSetLineStateMask:
            if (value.size() == 1) answer(code, value);
            return;
        case cp::kPurgeData:
            if (value.size() != 1) break;
            // Only output on its way from the PBX is dropped. Other purge values are just
            // confirmed.
            if (value[0] == kPurgeFromPbx || value[0] == cp::kPurgeBoth)
                connection.purge_output(now);
            answer(code, value);
            return;
        default:
            trace(connection, now, "COM-PORT-OPTION command " + std::to_string(code) + " ignored");
            return;
    }
    // The three one-byte settings.
    const std::uint8_t kept = code == cp::kSetDataSize ? static_cast<std::uint8_t>(data_bits_)
                              : code == cp::kSetParity ? parity_
                                                       : static_cast<std::uint8_t>(stop_bits_);
    if (!asks_current) settle(code, value, one(kept), connection, now);
    answer(code, one(kept));
}

// Only writes the trace; the setting has already been changed or kept by command(). A request
// counts as taken when its bytes equal the value now in force, so asking for the present value is
// traced as set.
void ComPortServer::settle(std::uint8_t code, std::span<const std::uint8_t> asked,
                           std::span<const std::uint8_t> kept, const Connection& connection,
                           Nanos now) {
    const bool taken = std::ranges::equal(asked, kept);
    trace(connection, now,
          cp::command_name(code) + " " + cp::setting_text(code, asked) +
              (taken ? ": set" : ": refused, kept " + cp::setting_text(code, kept)));
}

void ComPortServer::answer(std::uint8_t code, std::span<const std::uint8_t> value) {
    // An answer carries the client's command code raised by the server offset, which tells the two
    // directions apart.
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(code + cp::kServerOffset)};
    payload.insert(payload.end(), value.begin(), value.end());
    stream_.subnegotiate(kTelnetComPortOption, payload);
}

// Data set ready and clear to send are constantly on; only the carrier follows the connection.
std::uint8_t ComPortServer::modem_state(const Connection& connection) const {
    return static_cast<std::uint8_t>(cp::kDataSetReady | cp::kClearToSend |
                                     (connection.carrier() ? cp::kCarrierDetect : 0));
}

void ComPortServer::notify_modem_state(const Connection& connection) {
    const std::uint8_t state = modem_state(connection);
    if (reported_state_ == state) return;
    const bool first = !reported_state_;
    // The first report has nothing to compare with, so all bits count as changed and any mask
    // other than 0 lets it through, without delta bits. Later only the bits that differ count.
    const std::uint8_t changed = first ? 0xFF : state ^ *reported_state_;
    // Stored before the mask is applied, so a change that is masked out is not reported later when
    // the mask is widened.
    reported_state_ = state;
    if ((changed & modem_mask_) == 0) return;
    std::uint8_t deltas = 0;
    if (!first && (changed & cp::kCarrierDetect)) deltas |= cp::kDeltaCarrierDetect;
    if (!first && (changed & cp::kDataSetReady)) deltas |= cp::kDeltaDataSetReady;
    const std::uint8_t payload[] = {
        static_cast<std::uint8_t>(cp::kNotifyModemState + cp::kServerOffset),
        static_cast<std::uint8_t>(state | deltas)};
    stream_.subnegotiate(kTelnetComPortOption, payload);
}

void ComPortServer::trace(const Connection& connection, Nanos now, std::string text) {
    trace_.record({now, connection.id(), Direction::Event, "rfc2217", std::move(text), {}, {}});
}

}  // namespace e7700::sim
