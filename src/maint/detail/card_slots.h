// SPDX-License-Identifier: MIT
// Where the cards of the tests are: the slot of an extension or CO card by its number (the
// highest slot that qualifies), the sub-index of the "M1" and "M3" commands, and the messages
// shared by the tests.
#pragma once

#include <optional>

#include "maint/detail/test_session.h"

namespace e7700 {

// EXT1-EXT4 (card 1-4) among slots 1-5, or nothing after "Card not installed".
std::optional<int> ext_card_slot(TestSession& session, int card);
// CO1-CO2 (card 1-2) among slots 0-5, or nothing after "Card not installed".
std::optional<int> co_card_slot(TestSession& session, int card);
// True when the slot holds the card; otherwise "Card not installed".
bool card_in_slot(TestSession& session, int slot, CardType card);
// 0 on the basic slots (1, 2) and for EXT3, 1 otherwise.
int ext_sub_index(int slot, int card);

void report_communication_error(TestSession& session);

}  // namespace e7700
