// SPDX-License-Identifier: MIT
// DTMF G/R Test (58): the four DTMF receiver paths of EXT1 or EXT2, rows 11-14.
#include "maint/card_tests.h"
#include "maint/detail/card_slots.h"
#include "maint/detail/test_commands.h"
#include "maint/test_marks.h"
#include "maint/test_readings.h"

namespace e7700 {

void test_dtmf_card(TestSession& session, int card) {
    const auto slot = ext_card_slot(session, card);
    if (!slot) return;
    const auto reply =
        accepted_reply(session, test_command("M1", {*slot, ext_sub_index(*slot, card)}));
    if (!reply) {
        report_communication_error(session);
        return;
    }
    paint_bits(session.screen(), hex_byte(*reply, kFirstValue), 35 + 8 * card, 11, 4);
}

}  // namespace e7700
