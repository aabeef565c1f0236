// SPDX-License-Identifier: MIT
// Test Entry (55): the warning, and the switch of the PBX from its programming mode to its
// diagnostic mode ("DAG") with the unit and circuit it reports.
#include <cstdint>

#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/tables/test_mode.h"
#include "link/commands.h"
#include "link/packet.h"
#include "link/transact.h"
#include "maint/detail/answer_entry.h"
#include "maint/detail/test_steps.h"
#include "maint/test_mode.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr std::string_view kDiagnosticStart = "DIAG Mode Start";
constexpr std::string_view kOwnCallMark = "S=";
// The PBX answers card tests more slowly than it moves data.
constexpr std::uint16_t kDiagnosticExtraSeconds = 50;

// The reply time-out raised while the test mode lasts, put back however it ends.
class RaisedReplyTimeout {
  public:
    RaisedReplyTimeout(Link& link, std::uint16_t extra)
        : link_(link), saved_(link.active.reply_timeout) {
        link.active.reply_timeout = static_cast<std::uint16_t>(saved_ + extra);
    }
    ~RaisedReplyTimeout() { link_.active.reply_timeout = saved_; }
    RaisedReplyTimeout(const RaisedReplyTimeout&) = delete;
    RaisedReplyTimeout& operator=(const RaisedReplyTimeout&) = delete;

  private:
    Link& link_;
    std::uint16_t saved_;
};

// The PBX may now be in either mode: the link is given up.
[[noreturn]] void lost_between_modes(TestSession& session) {
    show_error(session.console, ErrorCode::communication_error);
    session.link.link_lost();
}

int digit_or_none(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Through a modem the "DAG" reply names the slot and port of the call: "S=" and two digits.
void find_own_call(TestSession& session, std::string_view reply) {
    session.link_slot = session.link_port = -1;
    if (session.link.state() != LinkState::modem) return;
    const auto at = reply.find(kOwnCallMark);
    if (at == std::string_view::npos) return;
    const int slot = digit_or_none(reply_char(reply, at + 2));
    const int port = digit_or_none(reply_char(reply, at + 3));
    if (slot < 0 || port < 0) return;
    session.link_slot = slot;
    session.link_port = port;
}

// False when the PBX did not leave its programming mode (it still is in it).
bool enter_diagnostic_mode(TestSession& session) {
    Link& link = session.link;
    if (packet_transact(link, packet::end_binary_mode_request()) != TransactResult::accepted) {
        show_error(session.console, ErrorCode::communication_error);
        return false;
    }
    const CommandReply start = command_expect(link, "DAG", kDiagnosticStart);
    if (start.result != CommandResult::accepted) lost_between_modes(session);
    find_own_call(session, start.text);
    const CommandReply unit = command_expect(link, "F6", "OK");
    if (unit.result != CommandResult::accepted) lost_between_modes(session);
    session.home_system = reply_char(unit.text, kFirstValue) == '0' ? 0 : 1;
    return true;
}

}  // namespace

void test_entry(TestModeContext context) {
    TestSession session{context.console, context.forms, context.link, context.text_scratch};
    draw_screen(context.console, context.forms, test_entry_screen, ScreenTextBuffer{});
    const RaisedReplyTimeout raised(context.link, kDiagnosticExtraSeconds);
    AnswerText answer;
    for (;;) {
        const char c =
            take_answer(session, answer, test_entry_cell::ready, "YyNn", OtherKeys::beep);
        if (c == 'N' || c == 'n') return;
        if (enter_diagnostic_mode(session)) break;
    }
    system_selection(session);
}

}  // namespace e7700
