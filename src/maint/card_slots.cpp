// SPDX-License-Identifier: MIT
#include "maint/detail/card_slots.h"

#include "console/messages.h"

namespace e7700 {
namespace {

// The highest slot of first .. last holding the card.
std::optional<int> highest_slot(TestSession& session, int first, int last, CardType card) {
    for (int slot = last; slot >= first; --slot)
        if (session.card(slot) == card) return slot;
    show_error(session.console, ErrorCode::card_not_installed);
    return std::nullopt;
}

}  // namespace

std::optional<int> ext_card_slot(TestSession& session, int card) {
    // CardType numbers the extension cards from 3, so card 1 becomes 3 (ext1) and card 4 becomes 6
    // (ext4).
    return highest_slot(session, 1, 5, static_cast<CardType>(card + 2));
}

std::optional<int> co_card_slot(TestSession& session, int card) {
    return highest_slot(session, 0, 5, static_cast<CardType>(card));
}

bool card_in_slot(TestSession& session, int slot, CardType card) {
    if (session.card(slot) == card) return true;
    show_error(session.console, ErrorCode::card_not_installed);
    return false;
}

int ext_sub_index(int slot, int card) {
    // The conditional applies to the whole or-expression: slot 4 with card 3 gives 0, slot 4 with
    // card 2 gives 1.
    return slot == 1 || slot == 2 || card == 3 ? 0 : 1;
}

void report_communication_error(TestSession& session) {
    show_error(session.console, ErrorCode::communication_error);
}

}  // namespace e7700
