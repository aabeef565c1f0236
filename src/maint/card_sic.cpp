// SPDX-License-Identifier: MIT
// SIC Test (64): the paths of channels 1-15 (row 12) and 17-31 (row 16); bits 0 and 16 of
// the value stand for no channel shown.
#include "maint/card_tests.h"
#include "maint/detail/card_slots.h"
#include "maint/detail/test_commands.h"
#include "maint/test_marks.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr int kChannelsPerRow = 15;
constexpr int kFirstRowMarks = 12, kSecondRowMarks = 16;

int channel_column(int k) {
    return 4 * k + 10;
}

}  // namespace

void test_sic(TestSession& session) {
    if (!card_in_slot(session, kSicSlot, CardType::sic)) return;
    const auto reply = accepted_reply(session, test_command("MB"));
    if (!reply) {
        report_communication_error(session);
        return;
    }
    const std::uint32_t v = hex_long(*reply, kFirstValue);
    for (int k = 1; k <= kChannelsPerRow; ++k) {
        paint_bit(session.screen(), v, channel_column(k), kFirstRowMarks, k);
        paint_bit(session.screen(), v, channel_column(k), kSecondRowMarks, k + 16);
    }
}

}  // namespace e7700
