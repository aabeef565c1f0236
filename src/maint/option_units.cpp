// SPDX-License-Identifier: MIT
#include "maint/option_units.h"

#include <cstdio>

#include "link/data_ops.h"

namespace e7700 {
namespace {

constexpr std::uint32_t kAddressTableAddress = 0x000410;
constexpr std::uint8_t kAddressTableWords = 2 * kOptionTableCount;
constexpr int kRoleColumn = 13;

bool unit_answers(Link& link, std::uint8_t unit) {
    return probe_unit(link, unit) == TransactResult::accepted;
}

}  // namespace

// The inner call is the overload that takes only the link and sends the query.
bool query_master_unit(Link& link, EngineeringState& state) {
    if (query_master_unit(link) != TransactResult::accepted || reply_bytes(link).empty()) {
        state.master_unit = kNoMasterUnit;
        return false;
    }
    // Copied out before the probes, which make requests of their own on the same link.
    const int master = reply_bytes(link)[0];
    // Unit 1 is probed only when unit 0 has answered.
    if (!unit_answers(link, 0))
        state.option_units = OptionUnits::without_unit0;
    else
        state.option_units = unit_answers(link, 1) ? OptionUnits::both : OptionUnits::unit0_only;
    state.master_unit = master;
    return true;
}

void read_address_table(Link& link, EngineeringState& state) {
    if (read_memory(link, kAddressTableAddress, kAddressTableWords, 0) != TransactResult::accepted)
        return;
    const auto words = reply_words(link);
    // A short reply is dropped whole, so the table never mixes old and new addresses.
    if (words.size() < kAddressTableWords) return;
    // Each address is two words, high word first: 0012 and 3456 give 0x123456.
    for (std::size_t i = 0; i < kOptionTableCount; ++i) {
        // Memory addresses are 24 bits wide; a high byte would only name the same byte.
        const std::uint32_t address =
            (std::uint32_t{words[2 * i]} << 16 | words[2 * i + 1]) & 0xFFFFFF;
        state.address_table[i] = address;
        state.address_texts[i] = address_text(address);
    }
}

// Both texts are six characters long, so either one fully overwrites the other.
std::string_view unit_role(const EngineeringState& state, int unit) {
    return unit == state.master_unit ? "Master" : "Slave ";
}

void show_unit_role(Console& console, const EngineeringState& state, int unit) {
    if (state.master_unit == kNoMasterUnit) return;
    console.screen.put_text(unit_role(state, unit), attr::normal, kRoleColumn, 25);
}

std::string address_text(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(address));
    return text;
}

}  // namespace e7700
