// SPDX-License-Identifier: MIT
#include "maint/detail/test_commands.h"

#include "link/commands.h"

namespace e7700 {

// A blank precedes the first argument and commas the rest: "I1" with 3 and 0 gives "I1 3,0".
std::string test_command(std::string_view name, std::initializer_list<int> args) {
    std::string text(name);
    char separator = ' ';
    for (int a : args) {
        text += separator;
        text += std::to_string(a);
        separator = ',';
    }
    return text;
}

std::optional<std::string> accepted_reply(TestSession& session, std::string_view command) {
    CommandReply reply = command_ok_er(session.link, command, "OK", "ER");
    if (reply.result != CommandResult::accepted) return std::nullopt;
    return std::move(reply.text);
}

}  // namespace e7700
