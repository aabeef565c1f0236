// One-line text commands to the PBX on the active link (the logout and the test mode), each
// answered by one line into link.response_buffer. A dead link, or a reply "NO CARRIER", goes
// through Link::link_lost and never returns.
#pragma once

#include <string_view>

#include "link/link.h"

namespace e7700 {

enum class CommandResult : int {
    accepted = 1,  // the reply starts with the expected (accept) text
    refused = 2,   // the reply starts with the refuse text
    no_reply = -1,
    other_reply = -2,
    off_line = -3,
};

// Sends the command; no reply is read. False when off-line or not sent.
bool send_command(Link& link, std::string_view text);
// Sends the command and reads one reply line (the reply time-out); false when off-line, not
// sent or no line came.
bool command_exchange(Link& link, std::string_view text);
// Up to three tries until the reply starts with `expected`.
CommandResult command_expect(Link& link, std::string_view text, std::string_view expected);
// The same; a reply starting with `refuse` ends at once with refused (a refusal is final).
CommandResult command_ok_er(Link& link, std::string_view text, std::string_view accept,
                            std::string_view refuse);

}  // namespace e7700
