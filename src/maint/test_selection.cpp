// SPDX-License-Identifier: MIT
// System Selection (56): the master or the slave unit under test, and the End of Test, which
// puts the PBX back to work ("SA") and gives up the link.
#include "console/messages.h"
#include "forms/draw_screen.h"
#include "forms/tables/test_mode.h"
#include "link/commands.h"
#include "maint/detail/answer_entry.h"
#include "maint/detail/test_commands.h"
#include "maint/detail/test_steps.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr std::string_view kSelectPrompt =
    "Enter M(Master) or S(Slave) or E(End), and hit ENTER Key";
constexpr std::string_view kYesNoPrompt = "Enter Y(Yes) or N(No) , and hit ENTER key";
// A unit not reported by "F6" is asked for with "F5" at most this often.
constexpr int kSelectionPasses = 2;

void write_prompt(Screen& screen, std::string_view text) {
    screen.clear_row(24);
    screen.put_text(text, attr::normal, 1, 24);
}

// No reply is awaited: the PBX goes back to work and the line is dropped at once.
[[noreturn]] void end_of_test(TestSession& session) {
    send_command(session.link, "SA");
    session.link.link_lost();
}

bool confirm_end(TestSession& session) {
    write_prompt(session.screen(), kYesNoPrompt);
    AnswerText answer;
    const char c =
        take_answer(session, answer, test_entry_cell::end_of_test, "YyNn", OtherKeys::ignore);
    return c == 'Y' || c == 'y';
}

}  // namespace

void system_selection(TestSession& session) {
    for (;;) {
        draw_screen(session.console, session.forms, system_selection_screen, ScreenTextBuffer{});
        write_prompt(session.screen(), kSelectPrompt);
        AnswerText answer;
        switch (take_answer(session, answer, test_entry_cell::system, "MmSsEe", OtherKeys::beep)) {
            case 'M':
            case 'm':
                select_system(session, 0);
                break;
            case 'S':
            case 's':
                select_system(session, 1);
                break;
            default:
                if (confirm_end(session)) end_of_test(session);
                break;
        }
    }
}

bool select_system(TestSession& session, std::uint16_t unit) {
    const char wanted = unit == 0 ? '0' : '1';
    for (int pass = 0; pass < kSelectionPasses; ++pass) {
        const CommandReply reported = command_expect(session.link, "F6", "OK");
        if (reported.result != CommandResult::accepted) {
            show_error(session.console, ErrorCode::communication_error);
            return false;
        }
        if (reply_char(reported.text, kFirstValue) == wanted) break;
        if (command_expect(session.link, test_command("F5", {pass}), "OK").result !=
            CommandResult::accepted) {
            show_error(session.console, ErrorCode::communication_error);
            return false;
        }
    }
    // After two "F5" the unit counts as selected without asking again.
    session.selected_system = unit;
    test_menu(session);
    return true;
}

}  // namespace e7700
