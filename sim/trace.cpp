// SPDX-License-Identifier: MIT
#include "sim/trace.h"

#include <cinttypes>

#include "sim/reason_codes.h"

namespace e7700::sim {

namespace {

// Builds JSON text by joining strings, and writes trace events to a file as one object per line.
// Free text passes through json_string, while an event's `decoded` part goes in as it is and must
// already be JSON. JsonLinesTrace::record checks each finished line against the size limit, and
// once one does not fit it writes a closing event and ignores all later ones.
std::string_view direction_name(Direction d) {
    switch (d) {
        case Direction::Received:
            return "rx";
        case Direction::Sent:
            return "tx";
        case Direction::Event:
            break;
    }
    return "event";
}

// Two digits per byte with blanks between: 0x0A, 0xFF gives "0A FF".
std::string hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out.push_back(' ');
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0xF]);
    }
    return out;
}

// Starts with a comma, so it can only follow a first member.
std::string field(std::string_view name, long long value) {
    return ",\"" + std::string(name) + "\":" + std::to_string(value);
}

}  // namespace

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

// The type and name are written for every request; types without a case below get nothing more.
std::string describe_request(const packet::Request& r) {
    std::string out = "{\"type\":" + std::to_string(r.type) +
                      ",\"name\":" + json_string(packet::type_name(r.type));
    switch (static_cast<packet::PacketType>(r.type)) {
        case packet::PacketType::RecordWrite:
        case packet::PacketType::RecordRead:
            out += field("table", r.table) + field("record", r.record) +
                   field("offset", r.word_offset) + field("words", r.word_count);
            break;
        case packet::PacketType::MemoryWriteUnit0:
        case packet::PacketType::MemoryReadUnit0:
        case packet::PacketType::MemoryWriteUnit1:
        case packet::PacketType::MemoryReadUnit1:
            out +=
                field("unit", r.unit) + field("address", r.address) + field("words", r.word_count);
            break;
        case packet::PacketType::ClockWrite:
            out += ",\"clock\":[";
            for (std::size_t i = 0; i < r.clock.size(); ++i)
                out += (i ? "," : "") + std::to_string(r.clock[i]);
            out += "]";
            break;
        case packet::PacketType::UnitProbe:
            out += field("unit", r.unit);
            break;
        default:
            break;
    }
    return out + "}";
}

// A refusal with status 5 gives "reason":5 and "reason_name":"unknown table".
std::string describe_reply(std::span<const std::uint8_t> reply) {
    const auto check = packet::check_reply(reply);
    std::string out = "{\"status\":";
    if (check.outcome == packet::ReplyOutcome::Refused) {
        out += "\"refused\"" + field("reason", check.status) + ",\"reason_name\":" +
               json_string(reason_name(static_cast<std::uint8_t>(check.status)));
    } else {
        out += "\"accepted\"" +
               field("data_bytes", static_cast<long long>(packet::reply_data(reply).size()));
    }
    return out + "}";
}

// Times are seconds since `start`, to the microsecond: 1,500,000 ns is written as 0.001500. Empty
// parts are left out altogether.
std::string to_json_line(const TraceEvent& e, Nanos start) {
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", static_cast<double>((e.time - start).count()) / 1e9);
    std::string out = "{\"t\":" + std::string(time) + field("session", e.session) + ",\"dir\":\"" +
                      std::string(direction_name(e.direction)) +
                      "\",\"kind\":" + json_string(e.kind);
    if (!e.text.empty()) out += ",\"text\":" + json_string(e.text);
    if (!e.bytes.empty()) out += ",\"hex\":\"" + hex(e.bytes) + "\"";
    if (!e.decoded.empty()) out += ",\"decoded\":" + e.decoded;
    return out + "}";
}

TraceEvent trace_stopped_event(Nanos time) {
    return TraceEvent{time, 0, Direction::Event, "event", "trace stopped: size limit reached",
                      {},   {}};
}

// With a limit of 1000 and 700 bytes written, a line of 44 bytes still fits (700 + 44 + 256), but
// one of 45 stops the trace. Shorter events after that are dropped too, so the file has no gaps
// before its closing line.
void JsonLinesTrace::record(const TraceEvent& event) {
    if (stopped_) return;
    // Room is kept for the closing line (about 100 bytes), so that the limit holds with it.
    constexpr std::uint64_t kClosingLineRoom = 256;
    const std::string line = to_json_line(event, start_) + "\n";
    if (written_ + line.size() + kClosingLineRoom <= max_bytes_) {
        write(line);
        return;
    }
    stopped_ = true;
    const std::string last = to_json_line(trace_stopped_event(event.time), start_) + "\n";
    // Checked again because a limit below the closing line's own length leaves no room even for
    // that.
    if (written_ + last.size() <= max_bytes_) write(last);
}

void JsonLinesTrace::write(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed line by line, so events already recorded do not wait in the stdio buffer if the
    // program dies.
    std::fflush(file_);
    written_ += line.size();
}

}  // namespace e7700::sim
