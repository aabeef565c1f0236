// SPDX-License-Identifier: MIT
// The text of a diagnostic command, and sending it the way every test-mode command is sent:
// the reply is accepted when it starts "OK" and refused when it starts "ER".
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "maint/detail/test_session.h"

namespace e7700 {

// "NAME" followed by a blank and the arguments separated by commas: ("M3", {1, 0}) is "M3 1,0".
std::string test_command(std::string_view name, std::initializer_list<int> args = {});

// The reply line when the PBX accepted the command ("OK 0A"); nothing for a refusal, an
// unexpected reply or none at all (a dead link never returns: LinkLost).
std::optional<std::string> accepted_reply(TestSession& session, std::string_view command);

}  // namespace e7700
