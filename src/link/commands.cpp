#include "link/commands.h"

#include <algorithm>

#include "link/line.h"

namespace e7700 {
namespace {

constexpr int kAttempts = 3;
constexpr std::size_t kBlankFilled = 255;
constexpr std::string_view kNoCarrier = "NO CARRIER";

}  // namespace

bool send_command(Link& link, std::string_view text) {
    if (link.state() == LinkState::off_line) return false;
    link.check_link();
    return send_text_line(link, link.active.port, text, link.active.nl_mode);
}

bool command_exchange(Link& link, std::string_view text) {
    if (link.state() == LinkState::off_line) return false;
    link.check_link();
    const int port = link.active.port;
    flush_line(link, port);
    if (!send_text_line(link, port, text, link.active.nl_mode)) return false;
    std::fill_n(link.response_buffer.begin(), kBlankFilled, static_cast<std::uint8_t>(' '));
    link.response_buffer[kBlankFilled] = 0;
    auto reply = std::span(reinterpret_cast<char*>(link.response_buffer.data()),
                           link.response_buffer.size());
    if (!read_text_line(link, port, link.active.reply_timeout, reply, link.active.nl_mode))
        return false;
    if (link.reply_text().starts_with(kNoCarrier)) link.link_lost();
    return true;
}

CommandResult command_ok_er(Link& link, std::string_view text, std::string_view accept,
                            std::string_view refuse) {
    CommandResult result = CommandResult::no_reply;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (link.state() == LinkState::off_line) return CommandResult::off_line;
        if (!command_exchange(link, text)) {
            result = CommandResult::no_reply;
            continue;
        }
        const std::string_view reply = link.reply_text();
        if (reply.starts_with(accept)) return CommandResult::accepted;
        if (!refuse.empty() && reply.starts_with(refuse)) return CommandResult::refused;
        result = CommandResult::other_reply;
    }
    return result;
}

CommandResult command_expect(Link& link, std::string_view text, std::string_view expected) {
    return command_ok_er(link, text, expected, {});
}

}  // namespace e7700
