// SPDX-License-Identifier: MIT
#include "link/commands.h"

#include <algorithm>
#include <utility>

#include "link/line.h"

namespace e7700 {
namespace {

constexpr int kAttempts = 3;
constexpr std::size_t kBlankFilled = 255;
constexpr std::string_view kNoCarrier = "NO CARRIER";

// Reply lines owed by commands that got none in time are waited for (each within the reply
// time-out, as any reply) and dropped, so that a late answer is never taken for the next
// command's. A "NO CARRIER" among them ends the link as it does anywhere.
void discard_owed_lines(Link& link) {
    const std::uint32_t owed = std::exchange(link.lines_owed, 0);
    const int port = link.active.port;
    for (std::uint32_t i = 0; i < owed; ++i) {
        if (!read_text_line(link, port, link.active.reply_timeout, link.active.nl_mode)) break;
        link.trace.note(port, "late reply discarded");
        if (link.line().starts_with(kNoCarrier)) link.link_lost();
    }
}

// Packets and lines that earlier requests may still owe.
void discard_owed(Link& link) {
    discard_owed_replies(link);
    discard_owed_lines(link);
}

// One try: the line emptied, the command sent and one reply line read.
CommandReply exchange_once(Link& link, std::string_view text) {
    if (link.state() == LinkState::off_line) return {CommandResult::off_line, {}};
    link.check_link();
    const int port = link.active.port;
    flush_line(link, port);
    if (!send_text_line(link, port, text, link.active.nl_mode))
        return {CommandResult::not_sent, {}};
    ++link.lines_owed;
    std::fill_n(link.response_buffer.begin(), kBlankFilled, static_cast<std::uint8_t>(' '));
    link.response_buffer[kBlankFilled] = 0;
    auto reply = std::span(reinterpret_cast<char*>(link.response_buffer.data()),
                           link.response_buffer.size());
    if (!read_text_line(link, port, link.active.reply_timeout, reply, link.active.nl_mode))
        return {CommandResult::no_reply, {}};
    --link.lines_owed;
    if (link.reply_text().starts_with(kNoCarrier)) link.link_lost();
    return {CommandResult::replied, std::string(link.reply_text())};
}

}  // namespace

SendResult send_command(Link& link, std::string_view text) {
    if (link.state() == LinkState::off_line) return SendResult::off_line;
    link.check_link();
    return send_text_line(link, link.active.port, text, link.active.nl_mode) ? SendResult::sent
                                                                             : SendResult::not_sent;
}

CommandReply command_exchange(Link& link, std::string_view text) {
    if (link.state() == LinkState::off_line) return {CommandResult::off_line, {}};
    link.check_link();
    discard_owed(link);
    return exchange_once(link, text);
}

CommandReply command_ok_er(Link& link, std::string_view text, std::string_view accept,
                           std::string_view refuse) {
    if (link.state() != LinkState::off_line) {
        link.check_link();
        discard_owed(link);  // before the first try only: a retry may take the first's answer
    }
    CommandReply last{CommandResult::no_reply, {}};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (link.state() == LinkState::off_line) return {CommandResult::off_line, {}};
        last = exchange_once(link, text);
        if (last.result != CommandResult::replied) {
            if (last.result == CommandResult::not_sent) last.result = CommandResult::no_reply;
            continue;
        }
        if (last.text.starts_with(accept)) {
            last.result = CommandResult::accepted;
            return last;
        }
        if (!refuse.empty() && last.text.starts_with(refuse)) {
            last.result = CommandResult::refused;
            return last;
        }
        last.result = CommandResult::other_reply;
    }
    return last;
}

CommandReply command_expect(Link& link, std::string_view text, std::string_view expected) {
    return command_ok_er(link, text, expected, {});
}

}  // namespace e7700
