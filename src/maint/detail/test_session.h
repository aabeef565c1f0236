// SPDX-License-Identifier: MIT
// What the test mode knows while it lasts: the unit chosen and the home unit, the circuit of
// the tool's own modem call, and the cards the configuration scan found.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/console.h"
#include "forms/form_state.h"
#include "link/link.h"

namespace e7700 {

inline constexpr int kCardSlots = 10;     // BAC1-3, EXP1-3, OP1-4
inline constexpr int kCallerIdSlots = 6;  // the slots that can hold a CO card
inline constexpr int kPortsPerCard = 8;
inline constexpr int kDisaSlot = 6, kRmtSlot = 7, kDphSlot = 8, kSicSlot = 9;

// The card found in a slot, by its CardConfig value.
enum class CardType : std::uint16_t {
    none = 0,
    co1 = 1,
    co2 = 2,
    ext1 = 3,
    ext2 = 4,
    ext3 = 5,
    ext4 = 6,
    disa = 7,
    rmt = 8,
    dph = 9,
    sic = 10,
};

struct TestSession {
    Console& console;
    FormState& forms;
    Link& link;
    std::span<char> text_scratch;

    std::uint16_t selected_system = 0;  // 0 master, 1 slave
    std::uint16_t home_system = 0;      // the unit "F6" reported right after "DAG"
    int link_slot = -1;                 // the own modem call's slot and port; -1 when none
    int link_port = -1;
    std::array<CardType, kCardSlots> card_config{};
    // Slots 0-5, ports 0 and 1: a caller ID unit answered.
    std::array<std::array<bool, 2>, kCallerIdSlots> caller_id_units{};

    Screen& screen() { return console.screen; }
    CardType card(int slot) const { return card_config[static_cast<std::size_t>(slot)]; }
    bool caller_id(int slot, int port) const {
        return caller_id_units[static_cast<std::size_t>(slot)][static_cast<std::size_t>(port)];
    }
    // Reached through a modem and testing the unit the call is on.
    bool on_own_modem_unit() const {
        return link.state() == LinkState::modem && selected_system == home_system;
    }
    // The slot carries the tool's own call (whose circuit is not to be tested).
    bool carries_own_call(int slot) const { return on_own_modem_unit() && slot == link_slot; }
};

}  // namespace e7700
