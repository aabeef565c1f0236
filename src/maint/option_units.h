// SPDX-License-Identifier: MIT
// Which units answer and which is the master (the type 9 query and the unit probes), the
// PBX's address table of its internal tables, and the role of a unit as the Option screens
// show it.
#pragma once

#include "console/console.h"
#include "link/link.h"
#include "maint/engineering_state.h"

namespace e7700 {

// Asks the PBX which unit is the master and probes the units. False, with master_unit set to
// kNoMasterUnit, when the query was not answered; then option_units is unchanged.
bool query_master_unit(Link& link, EngineeringState& state);

// Reads the 13 start addresses from 0x000410 of unit 0 into address_table and address_texts.
// A failed read changes nothing and shows nothing.
void read_address_table(Link& link, EngineeringState& state);

// "Master" or "Slave " at column 13 of row 25 (inside the key strip), once the master is known.
void show_unit_role(Console& console, const EngineeringState& state, int unit);
// The role text of a unit.
std::string_view unit_role(const EngineeringState& state, int unit);

// The text of an address as the Address Setting fields hold it: six hexadecimal digits.
std::string address_text(std::uint32_t address);

}  // namespace e7700
