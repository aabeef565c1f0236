// SPDX-License-Identifier: MIT
// CO card Test (60): the path and the five line tests of CO1 (eight lines) and CO2 (four
// lines; its rows 14-17 stay "--").
#include "maint/card_tests.h"
#include "maint/detail/card_slots.h"
#include "maint/detail/test_commands.h"
#include "maint/test_marks.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr int kFirstLineRow = port_row(0);
constexpr int kLineTests = 5;  // current detect, flash, pulse dial, DTMF dial, bell detect
constexpr int kCo2Lines = 4;

// CO1's columns start at 15, CO2's at 45; each line test five columns further.
int column(int card, int test) {
    return (card == 1 ? 15 : 45) + 5 * test;
}

void paint_lines(TestSession& session, int card, std::uint8_t value, int col) {
    Screen& screen = session.screen();
    if (card == 1) {
        paint_bits(screen, value, col, kFirstLineRow, kPortsPerCard);
    } else {
        paint_bits(screen, value, col, kFirstLineRow, kCo2Lines);
        paint_dashes(screen, col, kFirstLineRow + kCo2Lines, kPortsPerCard - kCo2Lines);
    }
}

}  // namespace

void test_co_card(TestSession& session, int card) {
    const auto slot = co_card_slot(session, card);
    if (!slot) return;
    if (const auto path = accepted_reply(session, test_command("M5", {*slot}))) {
        paint_lines(session, card, hex_byte(*path, kFirstValue), column(card, 0));
        mark_own_circuit(session, *slot, column(card, 0));
    } else {
        report_communication_error(session);
    }
    const auto lines = accepted_reply(session, test_command("M6", {*slot}));
    if (!lines) {
        report_communication_error(session);
        return;
    }
    const std::string_view reply = *lines;
    for (int k = 0; k < kLineTests; ++k) {
        const std::size_t at = kFirstValue + kValueSpacing * static_cast<std::size_t>(k);
        paint_lines(session, card, hex_byte(reply, at), column(card, k + 1));
        mark_own_circuit(session, *slot, column(card, k + 1));
    }
}

}  // namespace e7700
