// SPDX-License-Identifier: MIT
// Caller ID Test (63): the loop back of the caller ID units of CO1 (column 34) and CO2
// (column 48), lines 1-4 on unit port 0 and 5-8 on port 1.
#include "console/messages.h"
#include "maint/card_tests.h"
#include "maint/detail/card_slots.h"
#include "maint/detail/test_commands.h"
#include "maint/test_marks.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr int kFirstRow = 9;
constexpr int kLinesPerUnit = 4;

// The highest slot of 0-5 with CO card `card` and a caller ID unit on either port.
std::optional<int> caller_id_slot(TestSession& session, int card) {
    for (int slot = kCallerIdSlots - 1; slot >= 0; --slot)
        if (session.card(slot) == static_cast<CardType>(card) &&
            (session.caller_id(slot, 0) || session.caller_id(slot, 1)))
            return slot;
    show_error(session.console, ErrorCode::card_not_installed);
    return std::nullopt;
}

void test_unit(TestSession& session, int slot, int port, int column) {
    const int row = kFirstRow + kLinesPerUnit * port;
    if (!session.caller_id(slot, port)) {
        paint_dashes(session.screen(), column, row, kLinesPerUnit);
        return;
    }
    const auto reply = accepted_reply(session, test_command("I2", {slot, port}));
    if (!reply) {
        report_communication_error(session);
        return;
    }
    paint_bits(session.screen(), hex_byte(*reply, kFirstValue), column, row, kLinesPerUnit);
}

}  // namespace

void test_caller_id_card(TestSession& session, int card) {
    const auto slot = caller_id_slot(session, card);
    if (!slot) return;
    const int column = 14 * card + 20;
    test_unit(session, *slot, 0, column);
    test_unit(session, *slot, 1, column);
}

}  // namespace e7700
