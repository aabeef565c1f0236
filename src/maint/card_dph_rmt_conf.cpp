// SPDX-License-Identifier: MIT
// DPH,RMT,CONF Test (62): the DPH ports, the RMT loop backs and the six conference trunks,
// their marks at column 53.
#include "console/messages.h"
#include "maint/card_tests.h"
#include "maint/detail/card_slots.h"
#include "maint/detail/test_commands.h"
#include "maint/test_marks.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr int kMarkColumn = 53;

// Sends the command and paints n results down from the row.
void run(TestSession& session, std::string_view command, int row, int n) {
    const auto reply = accepted_reply(session, command);
    if (!reply) {
        report_communication_error(session);
        return;
    }
    paint_bits(session.screen(), hex_byte(*reply, kFirstValue), kMarkColumn, row, n);
}

}  // namespace

void test_dph(TestSession& session) {
    if (card_in_slot(session, kDphSlot, CardType::dph)) run(session, "M9", 5, 2);
}

void test_rmt(TestSession& session) {
    // The RMT card of the unit the tool's modem call is on carries that call.
    if (session.on_own_modem_unit()) {
        show_error(session.console, ErrorCode::cannot_test);
        return;
    }
    if (card_in_slot(session, kRmtSlot, CardType::rmt)) run(session, "M8", 8, 2);
}

void test_conf(TestSession& session) {
    run(session, "MC", 11, 6);
}

}  // namespace e7700
