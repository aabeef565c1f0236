// SPDX-License-Identifier: MIT
// The PBX's data tables, unit probe, clock and memory as request/reply pairs on the active link.
// Each reads or writes one range with the three attempts of packet_transact; the data of an
// accepted reply is read in place from link.response_buffer with reply_words() / reply_bytes()
// (valid until the next request); a refusal's reason is refusal_reason().
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "link/packet.h"
#include "link/transact.h"

namespace e7700 {

TransactResult read_records(Link& link, std::uint8_t table, std::uint16_t first_record,
                            std::uint8_t word_offset, std::uint8_t word_count,
                            OnF8 on_f8 = OnF8::ignore);
// More words than one packet carries: bad_reply, and nothing is sent.
TransactResult write_records(Link& link, std::uint8_t table, std::uint16_t first_record,
                             std::uint8_t word_offset, std::span<const std::uint16_t> words);
// Accepted: the unit answers; its 16-character version text is reply_bytes().
TransactResult probe_unit(Link& link, std::uint8_t unit);
// The notice after a whole write; nothing is awaited.
SendResult send_written_notice(Link& link);
TransactResult read_memory(Link& link, std::uint32_t address, std::uint8_t word_count, int unit);
TransactResult write_memory(Link& link, std::uint32_t address, std::span<const std::uint16_t> words,
                            int unit);
// Accepted: reply_bytes() holds the eight clock bytes (packet::ClockField order).
TransactResult read_clock(Link& link);
TransactResult write_clock(Link& link, const packet::ClockBytes& clock);
// Accepted: reply_bytes()[0] is the master unit (0 or 1).
TransactResult query_master_unit(Link& link);

// The words of a reply's data, read in place (high byte first).
class ReplyWords {
  public:
    explicit ReplyWords(std::span<const std::uint8_t> data) : data_(data) {}
    std::size_t size() const { return data_.size() / 2; }
    bool empty() const { return size() == 0; }
    std::uint16_t operator[](std::size_t i) const { return packet::word_at(data_, 2 * i); }
    std::vector<std::uint16_t> to_vector() const { return packet::words_of(data_); }

  private:
    std::span<const std::uint8_t> data_;
};

// The data of the accepted reply in link.response_buffer, and its words.
std::span<const std::uint8_t> reply_bytes(const Link& link);
ReplyWords reply_words(const Link& link);
// The PBX's reason code of a refused reply.
int refusal_reason(const Link& link);

}  // namespace e7700
