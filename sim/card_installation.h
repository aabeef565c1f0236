// SPDX-License-Identifier: MIT
// The cards installed in the simulated PBX's units, as its diagnostic mode reports and tests
// them: the card in each of the ten slots, the caller ID units on the CO cards, the telephone
// on each extension port, and the circuits that fail a test. Circuits are numbered as the
// tool's test screens number them (ports and lines 1-8, channels 1-31, ...).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace e7700::sim {

inline constexpr int kCardSlots = 10;
// Slots in the order of the configuration scan: BAC1-3, EXP1-3, OP1-4.
inline constexpr std::array<std::string_view, kCardSlots> kSlotNames = {
    "BAC1", "BAC2", "BAC3", "EXP1", "EXP2", "EXP3", "OP1", "OP2", "OP3", "OP4"};
inline constexpr int kFirstExpansionSlot = 3, kLastExpansionSlot = 5;
inline constexpr int kDisaSlot = 6, kRmtSlot = 7, kDphSlot = 8, kSicSlot = 9;
inline constexpr int kPortsPerCard = 8;

enum class Card : std::uint8_t { None, Co1, Co2, Ext, Disa, Rmt, Dph, Sic };

std::optional<int> slot_of_name(std::string_view name);
bool is_co(Card card);

// A test of the diagnostic mode whose circuits can be made to fail.
enum class Check : std::uint8_t {
    Dtmf,  // M1: the four DTMF receivers of an extension card
    Digital,
    Data,  // M3, M4: extension ports
    Path,  // M5: CO lines
    CurrentDetect,
    Flash,
    PulseDial,
    DtmfDial,
    BellDetect,  // M6: CO lines
    CoCoPath,
    DtmfRepeater,
    Ogm,
    ToneDetect,  // M7: DISA circuits 1-1, 1-2, 2-1, 2-2 as 1-4
    Dph,         // M9: ports 1-2
    Rmt,         // M8: 1 digital, 2 analog loop back
    Conf,        // MC: trunks 1-6
    CallerId,    // I2: the CO card's lines 1-8 (lines 1-4 on unit 1, 5-8 on unit 2)
    Sic,         // MB: channels 1-15, 17-31
    NormalPath,
    OhcaPath,  // MD/ME: extension ports
};

// Which card a check tests: the slot the fault names must hold it.
enum class CheckTarget { ExtCard, CoCard, FixedSlot, NoSlot };
struct CheckInfo {
    Check check;
    std::string_view name;  // as written in a card file
    CheckTarget target;
    int slot;  // FixedSlot only
    int first_circuit, last_circuit;
};
std::span<const CheckInfo> check_table();
const CheckInfo& check_info(Check check);

// The telephone on an extension port, as the PT test sees it.
enum class Phone : std::uint8_t {
    Standard,     // answers MD with its two paths
    NoOhca,       // answers MD; it has no OHCA path to test
    SecondModel,  // refuses MD, answers ME
    None,         // no telephone: MD says there is nothing to test
};

struct UnitCards {
    std::array<Card, kCardSlots> slots{};
    // Slots 0-5: caller ID units 1 (lines 1-4) and 2 (lines 5-8) of a CO card.
    std::array<std::array<bool, 2>, 6> caller_id{};
    // (check, slot) -> the failing circuits, circuit c as bit c - 1. Slot 0 for NoSlot checks.
    std::map<std::pair<Check, int>, std::uint32_t> faults;
    std::map<std::pair<int, int>, Phone> phones;  // (slot, port 1-8); Standard when absent
    // A fixed reply to a command, by its text (upper case, single blanks).
    std::map<std::string, std::string> replies;

    std::uint32_t failing(Check check, int slot = 0) const;
    Phone phone(int slot, int port) const;
};

// The circuit of the home unit that carries a call through the modem: it is reported as
// "S=" followed by the slot digit and the port digit (port - 1).
struct ModemCircuit {
    int slot = 0;
    int port = 1;  // 1-8
};

struct CardInstallation {
    std::array<UnitCards, 2> units;  // master, slave
    std::optional<ModemCircuit> modem_circuit;
};

// Master: CO1 (caller ID units 1 and 2), EXT1, EXT2, an extension card in EXP1, a CO2 card
// (caller ID unit 1) in EXP2, DISA, RMT, DPH and SIC. Slave: CO1, EXT1, EXT2. No faults;
// a standard telephone on every extension port; the modem's calls come in on master BAC1
// line 1.
CardInstallation default_installation();
UnitCards default_unit_cards(int unit);

}  // namespace e7700::sim
