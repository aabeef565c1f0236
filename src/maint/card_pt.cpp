// SPDX-License-Identifier: MIT
// PT Test (65): the normal and OHCA paths of the telephone on each port of EXT1-EXT4. Each
// port is asked for the first telephone model ("MD") and, if that is refused, the second
// ("ME"); a port without an answer, or whose telephone is not to be tested, shows "--".
// A refusal is part of the test here, so this test reports no communication error.
#include <optional>

#include "maint/card_tests.h"
#include "maint/detail/card_slots.h"
#include "maint/detail/test_commands.h"
#include "maint/test_marks.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr std::uint8_t kNoAnswer = 0xFF;
constexpr std::uint8_t kNotTested = 0x01;  // bit 0: nothing to test on this port
constexpr int kNormalBit = 1, kOhcaBit = 2;
constexpr std::uint8_t kNoOhca = 0x08;  // bit 3: the telephone has no OHCA path

std::uint8_t ask(TestSession& session, std::string_view name, int slot, int port) {
    const auto reply = accepted_reply(session, test_command(name, {slot, port}));
    return reply ? hex_byte(*reply, kFirstValue) : kNoAnswer;
}

// The value to paint for the port, or nothing for "--" in both columns.
std::optional<std::uint8_t> port_result(TestSession& session, int slot, int port) {
    const std::uint8_t f = ask(session, "MD", slot, port);
    if (f != kNoAnswer) {
        if (f & kNotTested) return std::nullopt;
        return f;
    }
    const std::uint8_t g = ask(session, "ME", slot, port);
    if (g == kNoAnswer || (g & kNotTested)) return std::nullopt;
    return g;
}

}  // namespace

void test_pt_card(TestSession& session, int card) {
    const auto slot = ext_card_slot(session, card);
    if (!slot) return;
    Screen& screen = session.screen();
    const int normal_column = 14 * card + 2;
    const int ohca_column = 14 * card + 9;
    for (int port = 0; port < kPortsPerCard; ++port) {
        const int row = port_row(port);
        // The tool's own call is not interrupted to test its telephone.
        const bool own_call = session.carries_own_call(*slot) && port == session.link_port;
        const auto result = own_call ? std::nullopt : port_result(session, *slot, port);
        if (!result) {
            paint_dashes(screen, normal_column, row, 1);
            paint_dashes(screen, ohca_column, row, 1);
            continue;
        }
        paint_bit(screen, *result, normal_column, row, kNormalBit);
        if (*result & kNoOhca)
            paint_dashes(screen, ohca_column, row, 1);
        else
            paint_bit(screen, *result, ohca_column, row, kOhcaBit);
    }
}

}  // namespace e7700
