// SPDX-License-Identifier: MIT
// The configuration scan: one command a slot, each accepted reply naming the card found.
#include <array>
#include <string_view>

#include "maint/detail/test_commands.h"
#include "maint/detail/test_steps.h"
#include "maint/test_readings.h"

namespace e7700 {
namespace {

constexpr std::size_t kSixthCharacter = 5;
constexpr int kFirstExpansionSlot = 3, kLastExpansionSlot = 5;

// The command that asks for each slot, in slot order.
constexpr std::array<std::string_view, kCardSlots> kSlotCommands = {
    "A0 0", "A0 1", "A0 2", "A0 3", "A0 4", "A0 5", "D1", "R1", "H4", "N1"};

// Asks for a caller ID unit on a CO card's port.
void probe_caller_id(TestSession& session, int slot, int port) {
    const auto reply = accepted_reply(session, test_command("I1", {slot, port}));
    if (reply && reply_char(*reply, kFirstValue) == '1')
        session.caller_id_units[static_cast<std::size_t>(slot)][static_cast<std::size_t>(port)] =
            true;
}

// The card an accepted reply names; `ext_seen` tells whether an expansion slot before held an
// extension card.
CardType card_of(TestSession& session, int slot, std::string_view reply, bool& ext_seen) {
    const bool present = reply_char(reply, kFirstValue) != '0';
    if (slot >= kFirstExpansionSlot && slot <= kLastExpansionSlot) {
        if (!present) return CardType::none;
        if (reply_char(reply, kSixthCharacter) == '1') {
            probe_caller_id(session, slot, 0);
            return CardType::co2;
        }
        // Extension cards of the expansion slots are EXT3 and EXT4 by slot order.
        const CardType t = ext_seen ? CardType::ext4 : CardType::ext3;
        ext_seen = true;
        return t;
    }
    switch (slot) {
        case 0:
            if (present) {
                probe_caller_id(session, 0, 0);
                probe_caller_id(session, 0, 1);
                return CardType::co1;
            }
            return CardType::none;
        case 1:
            return present ? CardType::ext1 : CardType::none;
        case 2:
            return present ? CardType::ext2 : CardType::none;
        case kDisaSlot:
            return present ? CardType::disa : CardType::none;
        case kRmtSlot:
            return present ? CardType::rmt : CardType::none;
        case kDphSlot:
            // The only slot whose answer is compared with "1".
            return reply_char(reply, kFirstValue) != '1' ? CardType::dph : CardType::none;
        default:
            return present ? CardType::sic : CardType::none;
    }
}

}  // namespace

void scan_configuration(TestSession& session) {
    session.caller_id_units = {};
    bool ext_seen = false;
    for (int slot = 0; slot < kCardSlots; ++slot) {
        CardType& card = session.card_config[static_cast<std::size_t>(slot)];
        card = CardType::none;
        if (const auto reply =
                accepted_reply(session, kSlotCommands[static_cast<std::size_t>(slot)]))
            card = card_of(session, slot, *reply, ext_seen);
    }
}

}  // namespace e7700
