// SPDX-License-Identifier: MIT
#include "link/data_ops.h"

#include <algorithm>

namespace e7700 {
namespace {

// Requests are built in the command buffer, as every request of the link is.
TransactResult transact(Link& link, const packet::Bytes& request, OnF8 on_f8 = OnF8::ignore) {
    // An empty request is how a packet builder declines a range, for instance more words than one
    // packet holds. Returning before the copy leaves command_buffer as it was and puts nothing on
    // the line.
    if (request.empty()) return TransactResult::bad_reply;
    // The request must fit the kLinkBufferSize (1024) bytes of command_buffer, since std::copy
    // does not check the destination.
    std::copy(request.begin(), request.end(), link.command_buffer.begin());
    return packet_transact(link, std::span(link.command_buffer).first(request.size()), on_f8);
}

}  // namespace

TransactResult read_records(Link& link, std::uint8_t table, std::uint16_t first_record,
                            std::uint8_t word_offset, std::uint8_t word_count, OnF8 on_f8) {
    return transact(link, packet::record_read_request(table, first_record, word_offset, word_count),
                    on_f8);
}

TransactResult write_records(Link& link, std::uint8_t table, std::uint16_t first_record,
                             std::uint8_t word_offset, std::span<const std::uint16_t> words) {
    return transact(link, packet::record_write_request(table, first_record, word_offset, words));
}

TransactResult probe_unit(Link& link, std::uint8_t unit) {
    return transact(link, packet::unit_probe_request(unit));
}

SendResult send_written_notice(Link& link) {
    const packet::Bytes notice = packet::written_notice();
    std::copy(notice.begin(), notice.end(), link.command_buffer.begin());
    return send_packet_only(link, std::span(link.command_buffer).first(notice.size()));
}

TransactResult read_memory(Link& link, std::uint32_t address, std::uint8_t word_count, int unit) {
    // The unit is the last parameter here but the first of the packet builder. Both are integers,
    // so swapped arguments would still compile.
    return transact(link, packet::memory_read_request(unit, address, word_count));
}

TransactResult write_memory(Link& link, std::uint32_t address, std::span<const std::uint16_t> words,
                            int unit) {
    return transact(link, packet::memory_write_request(unit, address, words));
}

TransactResult read_clock(Link& link) {
    return transact(link, packet::clock_read_request());
}

TransactResult write_clock(Link& link, const packet::ClockBytes& clock) {
    return transact(link, packet::clock_write_request(clock));
}

TransactResult query_master_unit(Link& link) {
    return transact(link, packet::master_unit_request());
}

std::span<const std::uint8_t> reply_bytes(const Link& link) {
    // link.reply() is the whole 1024-byte buffer, not just the bytes received, so the extent of
    // the data comes from packet::reply_data.
    return packet::reply_data(link.reply());
}

ReplyWords reply_words(const Link& link) {
    // Word i is made of bytes 2i and 2i + 1, so 0x12 0x34 reads as 0x1234. An odd last byte is not
    // counted: five bytes give a size of 2.
    return ReplyWords(reply_bytes(link));
}

int refusal_reason(const Link& link) {
    // The reason is not stored anywhere but parsed from response_buffer again, so ask for it
    // before the next request overwrites the reply.
    return packet::check_reply(link.reply()).status;
}

}  // namespace e7700
