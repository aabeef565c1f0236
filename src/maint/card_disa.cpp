// SPDX-License-Identifier: MIT
// DISA card Test (61): the four DISA circuits 1-1, 1-2, 2-1, 2-2 on rows 10-13.
#include "maint/card_tests.h"
#include "maint/detail/card_slots.h"
#include "maint/detail/test_commands.h"
#include "maint/test_marks.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr int kFirstRow = 10;
constexpr int kCoCoPathColumn = 34, kRepeaterColumn = 41, kOgmColumn = 49, kToneColumn = 55;

// Picks the k-th value, counted from 0, of the single M7 reply that feeds all four columns; each
// value starts kValueSpacing characters after the one before.
std::uint8_t value(std::string_view reply, int k) {
    return hex_byte(reply, kFirstValue + kValueSpacing * static_cast<std::size_t>(k));
}

}  // namespace

void test_disa(TestSession& session) {
    // Without the card in its slot the test ends before any command is sent.
    if (!card_in_slot(session, kDisaSlot, CardType::disa)) return;
    const auto answer = accepted_reply(session, test_command("M7"));
    // On failure nothing is painted, so the marks on the screen stay as they were.
    if (!answer) {
        report_communication_error(session);
        return;
    }
    Screen& screen = session.screen();
    const std::string_view reply = *answer;
    paint_bits(screen, value(reply, 0), kCoCoPathColumn, kFirstRow, 4);
    // The DTMF repeaters serve circuits 1-1 and 2-1, the announcements 1-2 and 2-2.
    const std::uint8_t repeater = value(reply, 1);
    // The bit number equals the row's offset from row 10: circuit 1-1 is bit 0 on row 10, and 2-1
    // is bit 2 on row 12. The rows between get dashes.
    paint_bit(screen, repeater, kRepeaterColumn, kFirstRow, 0);
    paint_dashes(screen, kRepeaterColumn, kFirstRow + 1, 1);
    paint_bit(screen, repeater, kRepeaterColumn, kFirstRow + 2, 2);
    paint_dashes(screen, kRepeaterColumn, kFirstRow + 3, 1);
    const std::uint8_t ogm = value(reply, 2);
    paint_dashes(screen, kOgmColumn, kFirstRow, 1);
    // The announcements take the odd bits: bit 1 for circuit 1-2 on row 11, bit 3 for 2-2 on row
    // 13.
    paint_bit(screen, ogm, kOgmColumn, kFirstRow + 1, 1);
    paint_dashes(screen, kOgmColumn, kFirstRow + 2, 1);
    paint_bit(screen, ogm, kOgmColumn, kFirstRow + 3, 3);
    paint_bits(screen, value(reply, 3), kToneColumn, kFirstRow, 4);
}

}  // namespace e7700
