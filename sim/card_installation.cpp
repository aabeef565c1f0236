// SPDX-License-Identifier: MIT
#include "sim/card_installation.h"

#include <algorithm>
#include <stdexcept>

namespace e7700::sim {
namespace {

using enum Check;
using enum CheckTarget;

// Holds the table of diagnostic tests, the lookups over slots, faults and telephones, and the
// installation used by default. Each row gives a test's name, the kind of card it needs and its
// range of circuits; the slot column counts only for FixedSlot rows and is 0 elsewhere. The card
// file reader validates faults against this table. The table is static, so spans and references to
// it stay valid.
constexpr std::array kChecks = {
    CheckInfo{Dtmf, "dtmf", ExtCard, 0, 1, 4},
    CheckInfo{Digital, "digital", ExtCard, 0, 1, 8},
    CheckInfo{Data, "data", ExtCard, 0, 1, 8},
    CheckInfo{Path, "path", CoCard, 0, 1, 8},
    CheckInfo{CurrentDetect, "cur-dtct", CoCard, 0, 1, 8},
    CheckInfo{Flash, "flsh", CoCard, 0, 1, 8},
    CheckInfo{PulseDial, "pls-dial", CoCard, 0, 1, 8},
    CheckInfo{DtmfDial, "dtmf-dial", CoCard, 0, 1, 8},
    CheckInfo{BellDetect, "bell-dtct", CoCard, 0, 1, 8},
    CheckInfo{CoCoPath, "co-co-path", FixedSlot, kDisaSlot, 1, 4},
    CheckInfo{DtmfRepeater, "dtmf-repeater", FixedSlot, kDisaSlot, 1, 4},
    CheckInfo{Ogm, "ogm", FixedSlot, kDisaSlot, 1, 4},
    CheckInfo{ToneDetect, "tone-detect", FixedSlot, kDisaSlot, 1, 4},
    CheckInfo{Dph, "dph", FixedSlot, kDphSlot, 1, 2},
    CheckInfo{Rmt, "rmt", FixedSlot, kRmtSlot, 1, 2},
    CheckInfo{Conf, "conf", NoSlot, 0, 1, 6},
    CheckInfo{CallerId, "caller-id", CoCard, 0, 1, 8},
    CheckInfo{Sic, "sic", FixedSlot, kSicSlot, 1, 31},
    CheckInfo{NormalPath, "normal-path", ExtCard, 0, 1, 8},
    CheckInfo{OhcaPath, "ohca-path", ExtCard, 0, 1, 8},
};

}  // namespace

std::optional<int> slot_of_name(std::string_view name) {
    // The position in kSlotNames is the slot number: "EXP1" is found at index 3.
    const auto it = std::find(kSlotNames.begin(), kSlotNames.end(), name);
    if (it == kSlotNames.end()) return std::nullopt;
    return static_cast<int>(it - kSlotNames.begin());
}

bool is_co(Card card) {
    return card == Card::Co1 || card == Card::Co2;
}

std::span<const CheckInfo> check_table() {
    return kChecks;
}

const CheckInfo& check_info(Check check) {
    for (const CheckInfo& c : kChecks)
        if (c.check == check) return c;
    // Reached only if an enumerator is added to Check without a row in kChecks.
    throw std::logic_error("check without a table entry");
}

std::uint32_t UnitCards::failing(Check check, int slot) const {
    // find() rather than [], which would insert an entry and is not available on a const map. No
    // entry means that no circuit fails.
    const auto it = faults.find({check, slot});
    return it == faults.end() ? 0 : it->second;
}

Phone UnitCards::phone(int slot, int port) const {
    const auto it = phones.find({slot, port});
    return it == phones.end() ? Phone::Standard : it->second;
}

UnitCards default_unit_cards(int unit) {
    UnitCards u;
    u.slots[0] = Card::Co1;
    u.slots[1] = Card::Ext;
    u.slots[2] = Card::Ext;
    // Unit 0 is the master; any other number gets just the three base cards, without caller ID.
    if (unit == 0) {
        u.caller_id[0] = {true, true};
        u.slots[3] = Card::Ext;
        u.slots[4] = Card::Co2;
        u.caller_id[4] = {true, false};
        u.slots[kDisaSlot] = Card::Disa;
        u.slots[kRmtSlot] = Card::Rmt;
        u.slots[kDphSlot] = Card::Dph;
        u.slots[kSicSlot] = Card::Sic;
    }
    return u;
}

CardInstallation default_installation() {
    CardInstallation c;
    c.units = {default_unit_cards(0), default_unit_cards(1)};
    c.modem_circuit = ModemCircuit{0, 1};
    return c;
}

}  // namespace e7700::sim
