// SPDX-License-Identifier: MIT
// EXT card Test (59): the digital and data paths of the eight ports of EXT1-EXT4.
#include "maint/card_tests.h"
#include "maint/detail/card_slots.h"
#include "maint/detail/test_commands.h"
#include "maint/test_marks.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr int kFirstPortRow = port_row(0);

int digital_column(int card) {
    return 10 * card + 14;
}
int data_column(int card) {
    return 10 * card + 19;
}

}  // namespace

void test_ext_card(TestSession& session, int card) {
    const auto slot = ext_card_slot(session, card);
    if (!slot) return;
    Screen& screen = session.screen();
    // A failed first command still lets the second one run.
    if (const auto digital =
            accepted_reply(session, test_command("M3", {*slot, ext_sub_index(*slot, card)}))) {
        paint_pairs(screen, hex_word(*digital, kFirstValue), digital_column(card), kFirstPortRow);
        mark_own_circuit(session, *slot, digital_column(card));
    } else {
        report_communication_error(session);
    }
    if (const auto data = accepted_reply(session, test_command("M4", {*slot}))) {
        paint_bits(screen, hex_byte(*data, kFirstValue), data_column(card), kFirstPortRow,
                   kPortsPerCard);
        mark_own_circuit(session, *slot, data_column(card));
    } else {
        report_communication_error(session);
    }
}

}  // namespace e7700
