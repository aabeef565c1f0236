// Request packets and their replies on the active link. Requests are sent as they are; the
// reply lands in link.response_buffer. Every operation looks at the line first: a dead link
// goes through Link::link_lost and never returns.
#pragma once

#include <span>

#include "link/link.h"
#include "link/packet.h"

namespace e7700 {

enum class TransactResult : int {
    accepted = 1,
    no_reply = -1,
    refused = -2,    // the reason code stays readable: check_reply(link.reply())
    bad_reply = -3,  // wrong checksum, or off-line
};

// Sends the packet and awaits nothing; false when off-line.
bool send_packet_only(Link& link, std::span<const std::uint8_t> request);
// Empties the line, sends the request and receives one whole reply packet into
// link.response_buffer (its first 255 bytes blank-filled before). False when off-line or when
// a byte did not come in time.
bool packet_exchange(Link& link, std::span<const std::uint8_t> request);
// Up to three exchanges of the same request, until one is accepted.
TransactResult packet_transact(Link& link, std::span<const std::uint8_t> request);

}  // namespace e7700
