#include "link/commands.h"

#include <algorithm>

#include "link/line.h"

namespace e7700 {
namespace {

constexpr int kAttempts = 3;
constexpr std::size_t kBlankFilled = 255;
constexpr std::string_view kNoCarrier = "NO CARRIER";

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
    discard_owed_replies(link);
    const int port = link.active.port;
    flush_line(link, port);
    if (!send_text_line(link, port, text, link.active.nl_mode))
        return {CommandResult::not_sent, {}};
    std::fill_n(link.response_buffer.begin(), kBlankFilled, static_cast<std::uint8_t>(' '));
    link.response_buffer[kBlankFilled] = 0;
    auto reply = std::span(reinterpret_cast<char*>(link.response_buffer.data()),
                           link.response_buffer.size());
    if (!read_text_line(link, port, link.active.reply_timeout, reply, link.active.nl_mode))
        return {CommandResult::no_reply, {}};
    if (link.reply_text().starts_with(kNoCarrier)) link.link_lost();
    return {CommandResult::replied, std::string(link.reply_text())};
}

CommandReply command_ok_er(Link& link, std::string_view text, std::string_view accept,
                           std::string_view refuse) {
    CommandReply last{CommandResult::no_reply, {}};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (link.state() == LinkState::off_line) return {CommandResult::off_line, {}};
        last = command_exchange(link, text);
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
