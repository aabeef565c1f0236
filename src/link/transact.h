// SPDX-License-Identifier: MIT
// Request packets and their replies on the active link. Requests are sent as they are; the
// reply lands in link.response_buffer, the one reply buffer of every packet exchange. Every
// operation looks at the line first: a dead link goes through Link::link_lost and never returns.
//
// A reply counts only when it fits its request (packet::reply_fits: the request's type, and the
// length of an accepted reply or of a refusal). Anything else that arrives (a late answer to an
// earlier attempt, a cut, short or foreign packet) is discarded, so an accepted reply holds
// exactly what the PBX answered to this request.
#pragma once

#include <span>

#include "link/link.h"
#include "link/packet.h"

namespace e7700 {

enum class TransactResult : int {
    accepted = 1,    // the data is in link.response_buffer from byte 3 (reply_words, reply_bytes)
    no_reply = -1,   // nothing that fits the request came within its deadline
    refused = -2,    // the reason code stays readable: refusal_reason(link)
    bad_reply = -3,  // a reply that fits the request, with a wrong checksum
    off_line = -4,
    aborted = -5,  // F8 between attempts, where the caller allows it
};

enum class ExchangeResult : int {
    reply = 1,  // a whole packet that fits the request is in link.response_buffer
    no_reply = -1,
    off_line = -3,
};

enum class SendResult : int {
    sent = 1,
    off_line = 0,
    not_sent = -1,  // the transmit buffer was full or did not empty in time
};

// Whether F8 pressed between two attempts ends the transact (as it ends a whole read between
// blocks). Keys other than F8 are dropped then.
enum class OnF8 { ignore, abort };

// Sends the packet and awaits nothing.
SendResult send_packet_only(Link& link, std::span<const std::uint8_t> request);
// One attempt: empties the line, sends the request and receives packets into
// link.response_buffer (its first 255 bytes blank-filled before) until one fits the request.
// The reply must begin within the reply time-out and be whole by the time-out plus twice the
// wire time of the reply the request asks for; a packet cut short ends the attempt.
ExchangeResult packet_exchange(Link& link, std::span<const std::uint8_t> request);
// Up to three exchanges of the same request, until one is accepted or refused for good; the
// result of the last attempt. Replies that earlier requests may still owe (attempts that
// got nothing in time) are waited for and discarded first, so that none is taken for this one.
TransactResult packet_transact(Link& link, std::span<const std::uint8_t> request,
                               OnF8 on_f8 = OnF8::ignore);

// The wait that lets late replies owed to earlier requests arrive and be discarded; also used
// before a text command. Returns at once when nothing is owed.
void discard_owed_replies(Link& link);

}  // namespace e7700
