// SPDX-License-Identifier: MIT
// Packets of the PBX link, pure functions over bytes (no I/O).
//
// A packet is L + 1 bytes: byte 0 is the length L (the bytes before the checksum, so L >= 2),
// byte 1 the type, bytes 2 .. L-1 the parameters (requests) or status and data (replies), and
// byte L the sum of bytes 0 .. L-1 modulo 256. Words and addresses travel high byte first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace e7700::packet {

using Bytes = std::vector<std::uint8_t>;

enum class PacketType : std::uint8_t {
    RecordWrite = 0,
    RecordRead = 1,
    ClockWrite = 2,
    ClockRead = 3,
    MemoryWriteUnit0 = 4,
    MemoryReadUnit0 = 5,
    MemoryWriteUnit1 = 6,
    MemoryReadUnit1 = 7,
    UnitProbe = 8,
    MasterUnitQuery = 9,
    WrittenNotice = 10,
    EndBinaryMode = 11,
};
inline constexpr std::uint8_t kPacketTypeCount = 12;

// A short English name for traces ("record read"); "unknown" past type 11.
std::string_view type_name(std::uint8_t type);

inline constexpr std::size_t kMaxLength = 255;  // L is one byte
inline constexpr std::size_t kMaxPacketSize = kMaxLength + 1;
inline constexpr std::size_t kStatusByte = 2;
inline constexpr std::size_t kReasonByte = 3;
inline constexpr std::size_t kReplyDataStart = 3;
// Most data words one packet can carry: a write request (L = 6 + 2w) and a read reply
// (L = 3 + 2w) must both keep L within one byte.
inline constexpr std::size_t kMaxWriteWords = (kMaxLength - 6) / 2;  // 124
inline constexpr std::size_t kMaxReadWords = (kMaxLength - 3) / 2;   // 126
inline constexpr std::size_t kClockBytes = 8;
inline constexpr std::size_t kVersionTextLength = 16;

// The refusal reason that means "the addressed unit is not installed".
inline constexpr std::uint8_t kReasonUnitNotInstalled = 3;

// Clock bytes in packet order: year (two digits), month 1-12, day, weekday 0-6 (SUN first),
// hour 1-12, minute, second, 0 AM / 1 PM.
using ClockBytes = std::array<std::uint8_t, kClockBytes>;
enum ClockField : std::size_t { kYear, kMonth, kDay, kWeekday, kHour, kMinute, kSecond, kPm };

// Sum of the bytes modulo 256.
std::uint8_t checksum(std::span<const std::uint8_t> bytes);

// Builds a packet of the type with the parameter bytes: length, type, parameters, checksum.
// Empty when the parameters do not fit (L would exceed 255).
Bytes build_packet(std::uint8_t type, std::span<const std::uint8_t> parameters);

// Request builders, one per type. The write builders return an empty packet when given more
// than kMaxWriteWords words.
Bytes record_write_request(std::uint8_t table, std::uint16_t record, std::uint8_t word_offset,
                           std::span<const std::uint16_t> words);
Bytes record_read_request(std::uint8_t table, std::uint16_t record, std::uint8_t word_offset,
                          std::uint8_t word_count);
Bytes clock_write_request(const ClockBytes& clock);
Bytes clock_read_request();
// Unit 0 uses types 4/5, unit 1 types 6/7.
Bytes memory_write_request(int unit, std::uint32_t address, std::span<const std::uint16_t> words);
Bytes memory_read_request(int unit, std::uint32_t address, std::uint8_t word_count);
Bytes unit_probe_request(std::uint8_t unit);
Bytes master_unit_request();
Bytes written_notice();
Bytes end_binary_mode_request();

// Replies (the PBX's side): byte 1 echoes the request type; byte 2 is 0 for accepted.
Bytes accepted_reply(std::uint8_t type, std::span<const std::uint8_t> data = {});
Bytes refused_reply(std::uint8_t type, std::uint8_t reason);

// The judgement of a reply, as the tool makes it.
enum class ReplyOutcome : int { Accepted = 1, Refused = 0, TooShort = -1 };
inline constexpr int kStatusChecksumWrong = -1;
struct ReplyCheck {
    ReplyOutcome outcome;
    // 0; kStatusChecksumWrong when byte L is not the sum of the bytes before it; for a refusal
    // the PBX's reason code (which then replaces the checksum status).
    int status;
};
// `reply` is the receive buffer holding the reply from byte 0; bytes the buffer does not hold
// count as a wrong checksum (and, below byte 3, as too short).
ReplyCheck check_reply(std::span<const std::uint8_t> reply);

// Whether byte L of the packet in `reply` is the sum of the bytes before it (refusals too, whose
// check_reply status is their reason code).
bool checksum_ok(std::span<const std::uint8_t> reply);

// The data of an accepted reply: bytes 3 .. L-1 (empty when the buffer is shorter).
std::span<const std::uint8_t> reply_data(std::span<const std::uint8_t> reply);

// The length L of a refusal: type, status and the PBX's reason code.
inline constexpr std::size_t kRefusalLength = 4;
// The length L of the accepted reply to a request: 3 for status only, 3 + 2n for n words read,
// 11 for the clock, 19 for a unit's version text, 4 for the master unit. Nothing for the
// written notice (it gets no reply) and for what is not one of the request types.
std::optional<std::size_t> accepted_reply_length(std::span<const std::uint8_t> request);
// Whether the whole packet `reply` (L + 1 bytes, checksum not judged) can be the answer to
// `request`: the request's type in byte 1, and the length of an accepted reply (status 0) or
// of a refusal (any other status). Anything else is not an answer to it: a late reply to
// another request, a cut or foreign packet.
bool reply_fits(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);

// Words high byte first.
void append_word(Bytes& out, std::uint16_t word);
std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t index);
std::vector<std::uint16_t> words_of(std::span<const std::uint8_t> bytes);

// A request taken apart (the PBX's side, and traces). Fields a type does not use stay 0.
struct Request {
    std::uint8_t type = 0;
    std::uint8_t table = 0;
    std::uint16_t record = 0;
    std::uint8_t word_offset = 0;
    std::uint8_t word_count = 0;  // reads; for writes the number of words carried
    std::uint8_t unit = 0;        // type 8; memory types give 0 or 1 by type
    std::uint32_t address = 0;
    std::vector<std::uint16_t> words;
    ClockBytes clock{};
};

enum class DecodeError { None, BadChecksum, UnknownType, BadLength };
struct Decoded {
    DecodeError error = DecodeError::None;
    Request request;
};
// Decodes one whole packet (exactly L + 1 bytes). The type is filled in whenever byte 1 exists.
Decoded decode_request(std::span<const std::uint8_t> packet);

}  // namespace e7700::packet
