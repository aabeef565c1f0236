// SPDX-License-Identifier: MIT
#include "link/packet.h"

#include <algorithm>
#include <numeric>

namespace e7700::packet {

namespace {

// Indexed by the type byte, so the order must follow PacketType.
constexpr std::array<std::string_view, kPacketTypeCount> kTypeNames = {
    "record write",        "record read",        "clock write",         "clock read",
    "memory write unit 0", "memory read unit 0", "memory write unit 1", "memory read unit 1",
    "unit probe",          "master unit query",  "written notice",      "end binary mode",
};

// The length L a request of the type must have; for the write types the fixed part only
// (6 bytes before the words).
struct LengthRule {
    std::uint8_t fixed;
    bool carries_words;
};
// Also indexed by the type byte. The lengths count the length and type bytes, so a fixed 7 means
// five parameter bytes.
constexpr std::array<LengthRule, kPacketTypeCount> kLengthRules = {{
    {6, true},    // 0 record write: table, record (2), offset, words
    {7, false},   // 1 record read: table, record (2), offset, count
    {10, false},  // 2 clock write: eight clock bytes
    {2, false},   // 3 clock read
    {6, true},    // 4 memory write unit 0: address (4), words
    {7, false},   // 5 memory read unit 0: address (4), count
    {6, true},    // 6 memory write unit 1
    {7, false},   // 7 memory read unit 1
    {3, false},   // 8 unit probe: unit
    {2, false},   // 9 master unit query
    {2, false},   // 10 written notice
    {2, false},   // 11 end binary mode
}};

void append_address(Bytes& out, std::uint32_t address) {
    // Shifts of 24, 16, 8 and 0 send the high byte first: 0x00123456 becomes 00 12 34 56.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(address >> shift));
}

std::uint32_t address_at(std::span<const std::uint8_t> b, std::size_t i) {
    // The caller must make sure that four bytes exist from i on. Each byte is widened before its
    // shift, so a high byte of 0x80 or more does not overflow a signed int.
    return (std::uint32_t{b[i]} << 24) | (std::uint32_t{b[i + 1]} << 16) |
           (std::uint32_t{b[i + 2]} << 8) | std::uint32_t{b[i + 3]};
}

Bytes parameters_with_words(Bytes head, std::span<const std::uint16_t> words) {
    for (auto w : words) append_word(head, w);
    return head;
}

PacketType memory_type(int unit, bool write) {
    if (write) return unit == 0 ? PacketType::MemoryWriteUnit0 : PacketType::MemoryWriteUnit1;
    // Any unit other than 0 is treated as unit 1, here and for writes.
    return unit == 0 ? PacketType::MemoryReadUnit0 : PacketType::MemoryReadUnit1;
}

Bytes build(PacketType type, std::span<const std::uint8_t> parameters) {
    return build_packet(static_cast<std::uint8_t>(type), parameters);
}

}  // namespace

std::string_view type_name(std::uint8_t type) {
    return type < kPacketTypeCount ? kTypeNames[type] : std::string_view("unknown");
}

std::uint8_t checksum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

Bytes build_packet(std::uint8_t type, std::span<const std::uint8_t> parameters) {
    const std::size_t length = 2 + parameters.size();
    // Two bytes of L go to length and type, which leaves room for at most 253 parameter bytes.
    if (length > kMaxLength) return {};
    Bytes out;
    out.reserve(length + 1);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(type);
    out.insert(out.end(), parameters.begin(), parameters.end());
    // The sum is taken while `out` still ends with the last parameter, so the checksum does not
    // include itself. A probe of unit 1 gives 03 08 01 and then 0C.
    out.push_back(checksum(out));
    return out;
}

Bytes record_write_request(std::uint8_t table, std::uint16_t record, std::uint8_t word_offset,
                           std::span<const std::uint16_t> words) {
    // The four head bytes make L = 6 + 2w: 124 words give 254, while 125 would give 256 and no
    // longer fit the length byte.
    if (words.size() > kMaxWriteWords) return {};
    Bytes head{table};
    append_word(head, record);
    head.push_back(word_offset);
    return build(PacketType::RecordWrite, parameters_with_words(std::move(head), words));
}

Bytes record_read_request(std::uint8_t table, std::uint16_t record, std::uint8_t word_offset,
                          std::uint8_t word_count) {
    Bytes params{table};
    append_word(params, record);
    params.push_back(word_offset);
    params.push_back(word_count);
    return build(PacketType::RecordRead, params);
}

Bytes clock_write_request(const ClockBytes& clock) {
    return build(PacketType::ClockWrite, clock);
}
Bytes clock_read_request() {
    return build(PacketType::ClockRead, {});
}

Bytes memory_write_request(int unit, std::uint32_t address, std::span<const std::uint16_t> words) {
    // The four address bytes take the place of table, record and offset, so the same word limit
    // holds as for a record write.
    if (words.size() > kMaxWriteWords) return {};
    Bytes head;
    append_address(head, address);
    return build(memory_type(unit, true), parameters_with_words(std::move(head), words));
}

Bytes memory_read_request(int unit, std::uint32_t address, std::uint8_t word_count) {
    Bytes params;
    append_address(params, address);
    params.push_back(word_count);
    return build(memory_type(unit, false), params);
}

Bytes unit_probe_request(std::uint8_t unit) {
    const std::uint8_t params[] = {unit};
    return build(PacketType::UnitProbe, params);
}
Bytes master_unit_request() {
    return build(PacketType::MasterUnitQuery, {});
}
Bytes written_notice() {
    return build(PacketType::WrittenNotice, {});
}
Bytes end_binary_mode_request() {
    return build(PacketType::EndBinaryMode, {});
}

Bytes accepted_reply(std::uint8_t type, std::span<const std::uint8_t> data) {
    // The status byte 0 comes before the data, so up to 252 data bytes fit; with more,
    // build_packet returns an empty packet.
    Bytes params{0};
    params.insert(params.end(), data.begin(), data.end());
    return build_packet(type, params);
}

Bytes refused_reply(std::uint8_t type, std::uint8_t reason) {
    const std::uint8_t params[] = {1, reason};
    return build_packet(type, params);
}

ReplyCheck check_reply(std::span<const std::uint8_t> reply) {
    if (reply.empty()) return {ReplyOutcome::TooShort, kStatusChecksumWrong};
    const std::size_t n = reply[0];
    // A wrong checksum does not change the outcome: a reply can be Accepted with status
    // kStatusChecksumWrong, so callers must look at both fields.
    const int status = checksum_ok(reply) ? 0 : kStatusChecksumWrong;
    if (n < 3 || reply.size() <= kStatusByte) return {ReplyOutcome::TooShort, status};
    if (reply[kStatusByte] == 0) return {ReplyOutcome::Accepted, status};
    if (reply.size() <= kReasonByte) return {ReplyOutcome::Refused, kStatusChecksumWrong};
    // The reason code takes the place of the checksum status. For 04 01 01 03 09 the result is
    // Refused with status 3; a caller that also needs the checksum judged calls checksum_ok.
    return {ReplyOutcome::Refused, reply[kReasonByte]};
}

bool checksum_ok(std::span<const std::uint8_t> reply) {
    if (reply.empty()) return false;
    const std::size_t n = reply[0];
    // The size test must come first, since byte n is read only when the buffer holds it.
    return n < reply.size() && reply[n] == checksum(reply.first(n));
}

std::span<const std::uint8_t> reply_data(std::span<const std::uint8_t> reply) {
    if (reply.empty()) return {};
    // A length byte larger than the buffer is cut to what is there. The status is not looked at,
    // so a refusal would yield its reason byte as data.
    const std::size_t end = std::min<std::size_t>(reply[0], reply.size());
    if (end <= kReplyDataStart) return {};
    return reply.subspan(kReplyDataStart, end - kReplyDataStart);
}

std::optional<std::size_t> accepted_reply_length(std::span<const std::uint8_t> request) {
    constexpr std::size_t kCountByte = 6;  // of record and memory reads
    if (request.size() < 2) return std::nullopt;
    switch (static_cast<PacketType>(request[1])) {
        case PacketType::RecordWrite:
        case PacketType::ClockWrite:
        case PacketType::MemoryWriteUnit0:
        case PacketType::MemoryWriteUnit1:
        case PacketType::EndBinaryMode:
            return kReplyDataStart;
        case PacketType::RecordRead:
        case PacketType::MemoryReadUnit0:
        case PacketType::MemoryReadUnit1:
            if (request.size() <= kCountByte) return std::nullopt;
            // The count is the fifth parameter, byte 6 of the request. Ten words give L = 23; a
            // count of 127 gives 257, which no one-byte length can equal, so reply_fits turns down
            // every accepted reply to such a request.
            return kReplyDataStart + 2 * std::size_t{request[kCountByte]};
        case PacketType::ClockRead:
            return kReplyDataStart + kClockBytes;
        case PacketType::UnitProbe:
            return kReplyDataStart + kVersionTextLength;
        case PacketType::MasterUnitQuery:
            return kReplyDataStart + 1;
        case PacketType::WrittenNotice:
            break;
    }
    return std::nullopt;
}

bool reply_fits(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply) {
    if (reply.size() <= kStatusByte || reply.size() != std::size_t{reply[0]} + 1) return false;
    if (request.size() < 2 || reply[1] != request[1]) return false;
    if (reply[kStatusByte] != 0) return reply[0] == kRefusalLength;
    // An empty optional equals no number, so a request without an expected reply length makes this
    // false.
    return reply[0] == accepted_reply_length(request);
}

void append_word(Bytes& out, std::uint16_t word) {
    out.push_back(static_cast<std::uint8_t>(word >> 8));
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t index) {
    // Reads index and index + 1 unchecked; the caller must make sure both exist. The bytes 12 34
    // (hex) give 0x1234.
    return static_cast<std::uint16_t>((bytes[index] << 8) | bytes[index + 1]);
}

std::vector<std::uint16_t> words_of(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint16_t> words;
    words.reserve(bytes.size() / 2);
    // Writing the test as i + 1 < size keeps it right for an empty span, and an odd last byte is
    // left out.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) words.push_back(word_at(bytes, i));
    return words;
}

Decoded decode_request(std::span<const std::uint8_t> packet) {
    Decoded d;
    // The smallest packet is three bytes with L = 2, and the size must be exactly L + 1. The reads
    // below depend on this, including that of the checksum at packet[length].
    if (packet.size() < 3 || packet[0] < 2 || packet.size() != std::size_t{packet[0]} + 1u) {
        if (packet.size() >= 2) d.request.type = packet[1];
        d.error = DecodeError::BadLength;
        return d;
    }
    const std::size_t length = packet[0];
    Request& r = d.request;
    r.type = packet[1];
    if (packet[length] != checksum(packet.first(length))) {
        d.error = DecodeError::BadChecksum;
        return d;
    }
    // This must come before the table lookup, which has no entry past type 11.
    if (r.type >= kPacketTypeCount) {
        d.error = DecodeError::UnknownType;
        return d;
    }
    const LengthRule rule = kLengthRules[r.type];
    // For writes the bytes after the fixed six must form whole words: L = 10 carries two words, L
    // = 6 carries none and passes, L = 7 is refused.
    const bool length_ok = rule.carries_words
                               ? length >= rule.fixed && (length - rule.fixed) % 2 == 0
                               : length == rule.fixed;
    if (!length_ok) {
        d.error = DecodeError::BadLength;
        return d;
    }
    const auto params = packet.subspan(2, length - 2);
    // Record and memory requests carry their words (writes) or a word count (reads) from
    // parameter byte 4 on.
    const auto take_words = [&] {
        if (rule.carries_words) {
            r.words = words_of(params.subspan(4));
            r.word_count = static_cast<std::uint8_t>(r.words.size());
        } else {
            // Read requests have passed the check for exactly L = 7, so parameter 4 exists.
            r.word_count = params[4];
        }
    };
    switch (static_cast<PacketType>(r.type)) {
        case PacketType::RecordWrite:
        case PacketType::RecordRead:
            r.table = params[0];
            r.record = word_at(params, 1);
            r.word_offset = params[3];
            take_words();
            break;
        case PacketType::ClockWrite:
            // The rule L = 10 leaves exactly eight parameter bytes, the size of r.clock.
            std::copy(params.begin(), params.end(), r.clock.begin());
            break;
        case PacketType::MemoryWriteUnit0:
        case PacketType::MemoryReadUnit0:
        case PacketType::MemoryWriteUnit1:
        case PacketType::MemoryReadUnit1:
            // Types 6 and 7 are unit 1, types 4 and 5 unit 0; the comparison depends on this
            // numbering.
            r.unit = r.type >= static_cast<std::uint8_t>(PacketType::MemoryWriteUnit1) ? 1 : 0;
            r.address = address_at(params, 0);
            take_words();
            break;
        case PacketType::UnitProbe:
            r.unit = params[0];
            break;
        default:
            break;
    }
    return d;
}

}  // namespace e7700::packet
