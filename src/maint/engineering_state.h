// SPDX-License-Identifier: MIT
// What the engineering tools keep for the rest of the run: the last address typed for Memory
// Read/Write, which units answer and which is the master, and the PBX's address table that the
// Option screens read from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace e7700 {

// The internal tables of the address table, in its order.
enum class OptionTable : std::size_t {
    rsc_tsw,
    cm_top,
    gcm_ext_top,
    gcm_co_top,
    mail_memory,
    pool_memory,
    peak_memory,
    c_level_tsw,
    major_alarm,
    minor_alarm,
    db_error_count,
    db_error_map,
    npr_counter,
};
inline constexpr std::size_t kOptionTableCount = 13;

// Which units answered the unit probe.
enum class OptionUnits : int {
    unit0_only = 0,
    without_unit0 = 1,  // unit 0 did not answer; only unit 0's memory is read all the same
    both = 2,
};

inline constexpr int kNoMasterUnit = -1;  // before the first successful query

struct EngineeringState {
    std::string rw_system_text = "1";
    std::string rw_address_text = "      ";

    int master_unit = kNoMasterUnit;
    OptionUnits option_units = OptionUnits::unit0_only;
    std::array<std::uint32_t, kOptionTableCount> address_table{};
    std::array<std::string, kOptionTableCount> address_texts = [] {
        std::array<std::string, kOptionTableCount> texts;
        texts.fill("000000");
        return texts;
    }();

    std::uint32_t address(OptionTable table) const {
        return address_table[static_cast<std::size_t>(table)];
    }
};

}  // namespace e7700
