// SPDX-License-Identifier: MIT
#include "sim/pbx_session.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "sim/reason_codes.h"

namespace e7700::sim {

namespace {

// Runs one terminal's dialogue with the PBX. Received bytes go to the line assembler, or in binary
// mode to the packet assembler, and what they complete is handled according to state_. A session
// moves from greeting to password to commands, and from there to binary or diagnostic mode; an
// end-binary packet leads back to commands, while the end of diagnostics hangs up. Packets are
// counted in packets_, and the configured faults are chosen by that number. Replies leave through
// out_ with a send time, and the traffic is recorded in the trace.
constexpr std::uint8_t kLf = 0x0A;

enum class CommandAction { Ok, EnterBinary, Logout, EnterDiagnostic };
struct TextCommand {
    std::string_view text;
    CommandAction action;
};
// The text commands of the programming link; the diagnostic mode has its own (diagnostic.h).
constexpr std::array<TextCommand, 4> kTextCommands = {{
    {"ECS OF", CommandAction::Ok},
    {"PRG", CommandAction::EnterBinary},
    {"BYE", CommandAction::Logout},
    {"DAG", CommandAction::EnterDiagnostic},
}};

// Trailing blanks and letter case do not matter, so "prg " matches PRG; leading blanks are kept
// and spoil the match.
std::string normalized_command(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string out(text);
    // The cast to unsigned char is required, since toupper is undefined for negative char values.
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// None shares the BadLength result just to complete the switch; the callers use the result only
// when decoding failed.
Reason reason_for(packet::DecodeError error) {
    switch (error) {
        case packet::DecodeError::BadChecksum:
            return Reason::BadChecksum;
        case packet::DecodeError::UnknownType:
            return Reason::UnknownType;
        case packet::DecodeError::BadLength:
        case packet::DecodeError::None:
            break;
    }
    return Reason::BadLength;
}

// All but the first data word go; a reply with no more than one loses its last byte before the
// checksum (a status-only reply its status).
void shorten_reply(packet::Bytes& reply) {
    constexpr std::size_t kOneWord = packet::kReplyDataStart + 2;
    // The length byte counts the bytes after it, checksum included, which equals the number of
    // bytes before the checksum. A reply with length 3 keeps its first 2 bytes, gets length 2 and
    // a new checksum, and is 3 bytes long in all.
    const std::size_t length = reply[0] > kOneWord ? kOneWord : reply[0] - 1u;
    reply.resize(length);
    reply[0] = static_cast<std::uint8_t>(length);
    reply.push_back(packet::checksum(reply));
}

std::string_view error_name(packet::DecodeError error) {
    return reason_name(static_cast<std::uint8_t>(reason_for(error)));
}

}  // namespace

PbxSession::PbxSession(Pbx& pbx, const SessionSettings& settings, ByteSink& out, TraceSink& trace,
                       int id)
    : pbx_(pbx), settings_(settings), out_(out), trace_(trace), id_(id) {}

PbxSession::~PbxSession() {
    // A session that was turned away or has logged out does not hold the terminal and has nothing
    // to give back.
    if (logged_in_) pbx_.release_terminal(id_);
}

void PbxSession::trace(Direction d, std::string kind, std::string text, Nanos at,
                       packet::Bytes bytes, std::string decoded) {
    trace_.record(TraceEvent{at, id_, d, std::move(kind), std::move(text), std::move(bytes),
                             std::move(decoded)});
}

void PbxSession::greet_unasked(Nanos at) {
    greet(at, settings_.faults.noise_before_banner);
}

void PbxSession::greet(Nanos at, bool with_noise) {
    if (with_noise) send_line(kNoiseLine, at);
    send_line(kBanner, at);
    send_line(kPasswordPrompt, at);
    state_ = SessionState::Password;
}

void PbxSession::send_line(std::string_view text, Nanos at) {
    std::string bytes(text);
    bytes += settings_.line_end == LineEnd::CrLf ? "\r\n" : "\r";
    out_.send(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), at);
    trace(Direction::Sent, "line", std::string(text), at);
}

void PbxSession::send_packet(packet::Bytes reply, Nanos at, Nanos drip) {
    // Sends the reply byte by byte, each at its own time: with a drip of 10 ms, the byte at index
    // 3 goes out 30 ms after the first.
    if (drip > Nanos(0)) {
        for (std::size_t i = 0; i < reply.size(); ++i)
            out_.send(std::span(reply).subspan(i, 1), at + drip * static_cast<std::int64_t>(i));
    } else {
        out_.send(reply, at);
    }
    // Must be done before the reply is moved into the trace call.
    std::string decoded = describe_reply(reply);
    trace(Direction::Sent, "packet", {}, at, std::move(reply), std::move(decoded));
}

bool PbxSession::stalled() const {
    // With stall_after at 3, packets 1 to 3 are handled and silence starts with the fourth. Text
    // lines are then left unanswered too.
    return settings_.faults.stall_after && packets_ > *settings_.faults.stall_after;
}

bool PbxSession::loses_write(const packet::Decoded& decoded) {
    const bool table_write =
        decoded.error == packet::DecodeError::None &&
        static_cast<packet::PacketType>(decoded.request.type) == packet::PacketType::RecordWrite;
    // With drop_writes at 2, the first two well-formed table writes are lost and later ones are
    // applied. Calling this counts the loss, so it must run once per packet.
    if (!table_write || writes_lost_ >= settings_.faults.drop_writes) return false;
    ++writes_lost_;
    return true;
}

void PbxSession::receive(std::span<const std::uint8_t> bytes, Nanos now) {
    // Drops a partial packet whose time has run out before new bytes are taken; otherwise they
    // would be joined to the stale one.
    advance(now);
    for (auto b : bytes) {
        if (hang_up_) return;  // the line is being dropped: nothing more is taken
        take_byte(b, now);
    }
}

void PbxSession::take_byte(std::uint8_t byte, Nanos now) {
    // The flag covers just the next byte, whatever it is: a LF is discarded, anything else is
    // handled as usual.
    if (swallow_lf_) {
        swallow_lf_ = false;
        if (byte == kLf) return;
    }
    // Tested for each byte, because a line or packet completed by the byte before may have changed
    // the state within one received block.
    if (state_ != SessionState::Binary) {
        if (auto line = line_.feed(byte)) handle_line(*line, now);
        return;
    }
    auto r = packet_.feed(byte, now);
    if (r.event == PacketAssembler::Event::LengthDropped) {
        trace(Direction::Event, "bytes", "length byte below 2 ignored", now, std::move(r.packet));
    } else if (r.event == PacketAssembler::Event::Complete) {
        handle_packet(r.packet, now);
    }
}

void PbxSession::advance(Nanos now) {
    if (auto dropped = packet_.expire(now)) {
        trace(Direction::Event, "bytes", "partial packet dropped after silence", now,
              std::move(*dropped));
    }
}

std::optional<Nanos> PbxSession::next_timer() const {
    return packet_.deadline();
}

void PbxSession::handle_line(const LineAssembler::Line& line, Nanos now) {
    // The trace shows just the number of characters, so the password does not end up in the log.
    if (state_ == SessionState::Password) {
        trace(Direction::Received, "password",
              "(" + std::to_string(line.text.size()) + " characters)", now);
    } else {
        trace(Direction::Received, "line",
              line.overlong ? line.text.substr(0, 80) + "..." : line.text, now);
    }
    // Comes after the trace, so a line that gets no answer is still recorded.
    if (stalled()) return;
    switch (state_) {
        // Whatever the line says, even an empty one, it brings the banner and the password prompt.
        case SessionState::Greeting:
            greet(reply_time(now), settings_.faults.noise_before_banner);
            break;
        case SessionState::Password:
            handle_password(line, now);
            break;
        case SessionState::Commands:
            handle_command(line, now);
            // Done after the command, when the new state is known. If the LF stayed, its value 10
            // would start a packet and the bytes of the next request would be taken as its
            // content.
            if (state_ == SessionState::Binary && line.ended_by_cr &&
                settings_.line_end == LineEnd::CrLf) {
                swallow_lf_ = true;  // the LF of "PRG" CR LF is not a packet's length byte
            }
            break;
        case SessionState::Diagnostic:
            handle_diagnostic(line, now);
            break;
        case SessionState::Binary:
            break;
    }
}

void PbxSession::handle_password(const LineAssembler::Line& line, Nanos now) {
    const Nanos at = reply_time(now);
    // A wrong or overlong password starts the greeting again, without the noise line and with no
    // limit on the attempts.
    if (line.overlong || line.text != settings_.password) {
        greet(at, false);
        return;
    }
    // The terminal is claimed only once the password has matched, so a failed login does not keep
    // others out.
    if (!pbx_.claim_terminal(id_)) {
        send_line(kAnotherTerminal, at);
        state_ = SessionState::Greeting;
        return;
    }
    logged_in_ = true;
    send_line(kLoginAccepted, at);
    state_ = SessionState::Commands;
}

void PbxSession::handle_command(const LineAssembler::Line& line, Nanos now) {
    const Nanos at = reply_time(now);
    const std::string command = normalized_command(line.text);
    const auto it = std::find_if(kTextCommands.begin(), kTextCommands.end(),
                                 [&](const TextCommand& c) { return c.text == command; });
    if (line.overlong || it == kTextCommands.end()) {
        send_line(kReplyRefused, at);
        return;
    }
    // Handled ahead of the common OK because the diagnostic mode supplies its own first reply.
    if (it->action == CommandAction::EnterDiagnostic) {
        diagnostic_.emplace(pbx_.cards(), pbx_.units(), settings_.modem.enabled);
        send_line(diagnostic_->start_reply(), at);
        state_ = SessionState::Diagnostic;
        trace(Direction::Event, "event", "diagnostic mode", now);
        return;
    }
    send_line(kReplyOk, at);
    switch (it->action) {
        case CommandAction::Ok:
            break;
        case CommandAction::EnterBinary:
            state_ = SessionState::Binary;
            // Discards what an earlier stay in binary mode may have left, so the next byte is
            // taken as a length byte.
            packet_.reset();
            break;
        case CommandAction::Logout:
            // Frees the terminal at once for another session; clearing logged_in_ keeps the
            // destructor from releasing it again.
            pbx_.release_terminal(id_);
            logged_in_ = false;
            state_ = SessionState::Greeting;
            break;
        case CommandAction::EnterDiagnostic:
            break;
    }
}

void PbxSession::handle_diagnostic(const LineAssembler::Line& line, Nanos now) {
    const Nanos at = reply_time(now);
    if (line.overlong) {
        send_line(kReplyRefused, at);
        return;
    }
    const auto answer = diagnostic_->answer(normalized_command(line.text));
    send_line(answer.reply, at);
    // The final reply is sent before the hang-up flag is set. logged_in_ stays true, so the
    // terminal remains claimed until the session is destroyed.
    if (answer.end) {
        trace(Direction::Event, "event", "diagnostic mode ended: back to normal, hanging up", now);
        diagnostic_.reset();
        state_ = SessionState::Greeting;
        hang_up_ = true;
    }
}

void PbxSession::handle_packet(const packet::Bytes& bytes, Nanos now) {
    // Counted before decoding, so malformed packets and notices have numbers too; the first packet
    // is 1.
    ++packets_;
    const auto decoded = packet::decode_request(bytes);
    trace(Direction::Received, "packet",
          decoded.error == packet::DecodeError::None ? "" : std::string(error_name(decoded.error)),
          now, bytes, describe_request(decoded.request));
    if (stalled()) {
        trace(Direction::Event, "event", "stalled: no reply", now);
        return;
    }
    // Must come before reply_to, which would apply the write.
    if (loses_write(decoded)) {
        trace(Direction::Event, "event", "table write lost on request: not applied, no reply", now);
        return;
    }
    auto reply = reply_to(decoded, now);
    // A notice ends here, so none of the reply faults nor the hang-up below applies to it.
    if (!reply) return;
    const auto& faults = settings_.faults;
    send_reply(std::move(*reply), now);
    // At or beyond the number, not just equal to it: with close_after at 3 and a notice as the
    // third packet, the line is dropped after the fourth. A dropped reply does not prevent the
    // hang-up.
    if (faults.close_after && packets_ >= *faults.close_after) {
        trace(Direction::Event, "event", "hanging up on request", now);
        hang_up_ = true;
    }
}

void PbxSession::send_reply(packet::Bytes reply, Nanos now) {
    const auto& faults = settings_.faults;
    // The request has already been carried out at this point; only its answer is lost, unlike in
    // loses_write.
    if (faults.drop_reply.contains(packets_)) {
        trace(Direction::Event, "event", "reply dropped on request", now, std::move(reply));
        return;
    }
    // The order of the changes matters when one packet has several faults: shortening and changing
    // the type both compute a new checksum, so the corruption has to come last or it would be
    // undone.
    if (faults.short_reply.contains(packets_)) {
        shorten_reply(reply);
        trace(Direction::Event, "event", "reply shortened on request", now);
    }
    if (faults.foreign_reply.contains(packets_)) {
        // The remainder keeps the altered type within the range of packet types, and the checksum
        // is renewed so that the type is the only thing wrong.
        reply[1] = static_cast<std::uint8_t>((reply[1] + 1) % packet::kPacketTypeCount);
        reply.back() = packet::checksum(std::span(reply).first(reply.size() - 1));
        trace(Direction::Event, "event", "reply of another type on request", now);
    }
    // Flips all eight bits, so the result differs from the right checksum whatever that was.
    if (faults.corrupt_checksum.contains(packets_)) reply.back() ^= 0xFF;
    Nanos at = reply_time(now);
    if (const auto late = faults.late_reply.find(packets_); late != faults.late_reply.end()) {
        // The delay is added to the normal reply time and moves the start of a dripped reply as
        // well.
        at += late->second;
        trace(Direction::Event, "event", "reply sent late on request", now);
    }
    const auto drip = faults.drip_reply.find(packets_);
    send_packet(std::move(reply), at, drip == faults.drip_reply.end() ? Nanos(0) : drip->second);
}

std::optional<packet::Bytes> PbxSession::reply_to(const packet::Decoded& decoded, Nanos now) {
    const auto& r = decoded.request;
    if (decoded.error != packet::DecodeError::None) {
        return packet::refused_reply(r.type, static_cast<std::uint8_t>(reason_for(decoded.error)));
    }
    const auto type = static_cast<packet::PacketType>(r.type);
    // The state changes before the reply is sent, but the reply is still a packet; the bytes
    // received after this request are read as text, starting with an empty line.
    if (type == packet::PacketType::EndBinaryMode) {
        state_ = SessionState::Commands;
        line_.reset();
    }
    const bool table_request =
        type == packet::PacketType::RecordRead || type == packet::PacketType::RecordWrite;
    // Refused before the PBX sees the request, so a write to such a table changes nothing. The
    // reason code goes out as configured.
    if (table_request) {
        const auto refused = settings_.faults.refused_tables.find(r.table);
        if (refused != settings_.faults.refused_tables.end())
            return packet::refused_reply(r.type, refused->second);
    }
    auto reply = pbx_.answer(r, now);
    // Pbx::answer returns no reply for the written notice alone, so this trace text fits whenever
    // the result is empty.
    if (!reply) trace(Direction::Event, "event", "written notice recorded", now);
    return reply;
}

}  // namespace e7700::sim
