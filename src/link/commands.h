// SPDX-License-Identifier: MIT
// One-line text commands to the PBX on the active link (the logout and the test mode), each
// answered by one line into link.response_buffer. A dead link, or a reply "NO CARRIER", goes
// through Link::link_lost and never returns.
//
// Every exchange gives its result together with the reply line as it came, so that callers
// read values out of it without looking at the link's buffers:
//
//   const CommandReply r = command_ok_er(link, "M1", "OK", "ER");
//   if (r.result == CommandResult::accepted) { /* r.text is "OK 12": the value follows */ }
//
// Replies are judged by their first characters only; what follows them (as a rule a blank and
// a value) is the caller's to read. A reply that comes after its command was given up on is
// never taken for the next command's: before a new command the lines (and packets) still owed
// are waited for, each within the reply time-out, and dropped.
#pragma once

#include <string>
#include <string_view>

#include "link/link.h"
#include "link/transact.h"

namespace e7700 {

enum class CommandResult : int {
    accepted = 1,  // the reply starts with the accept (expected) text
    refused = 2,   // the reply starts with the refuse text
    replied = 3,   // command_exchange: a line came; it is not judged there
    no_reply = -1,
    other_reply = -2,
    off_line = -3,
    not_sent = -4,  // the command could not be sent
};

// The outcome of a command and the reply line (empty when none came).
struct CommandReply {
    CommandResult result = CommandResult::no_reply;
    std::string text;
};

// Sends the command; no reply is read.
SendResult send_command(Link& link, std::string_view text);
// Sends the command and reads one reply line within the reply time-out: replied, off_line,
// not_sent or no_reply.
CommandReply command_exchange(Link& link, std::string_view text);
// Up to three tries until the reply starts with `expected`; the last try's result and reply.
CommandReply command_expect(Link& link, std::string_view text, std::string_view expected);
// The same; a reply starting with `refuse` ends at once with refused (a refusal is final).
CommandReply command_ok_er(Link& link, std::string_view text, std::string_view accept,
                           std::string_view refuse);

}  // namespace e7700
