// SPDX-License-Identifier: MIT
// The memory of one PBX unit as the memory packets see it: 24-bit byte addresses, words high
// byte first. Only written (or seeded) pages are kept; the rest reads as zero. The number of
// kept pages is capped, so a peer cannot make it grow without bound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace e7700::sim {

class UnitMemory {
  public:
    static constexpr std::uint32_t kAddressLimit = 0x1000000;  // 24-bit addresses
    static constexpr std::uint32_t kPageSize = 256;
    static constexpr std::size_t kMaxPages = 4096;  // 1 MiB written per unit at most

    // `address` + 2 × count must lie within kAddressLimit (the caller checks).
    std::vector<std::uint16_t> read(std::uint32_t address, std::size_t count) const;
    // False, and nothing written, when the words would need more pages than kMaxPages.
    bool write(std::uint32_t address, std::span<const std::uint16_t> words);

    std::size_t page_count() const { return pages_.size(); }

  private:
    using Page = std::array<std::uint8_t, kPageSize>;
    std::uint8_t byte(std::uint32_t address) const;
    std::map<std::uint32_t, Page> pages_;  // by page number
};

// The start addresses of the PBX's internal tables that the word pairs at 0x000410 of unit 0
// point at, in the order the tool reads them. Both units hold the tables at these addresses.
inline constexpr std::uint32_t kAddressTableAddress = 0x000410;
inline constexpr std::size_t kAddressTableEntries = 13;
inline constexpr std::array<std::uint32_t, kAddressTableEntries> kInternalTableAddresses = {
    0x020000,  // RSC TSW (the time switch; its resource words at + 0x200)
    0x021000,  // CM TOP (connection memory: 32 extensions, then 12 CO lines and 2 doors)
    0x023000,  // GCM EXT TOP (two tables of 64 extensions)
    0x023400,  // GCM CO TOP (24 CO lines)
    0x023800,  // MAIL MEMORY
    0x023900,  // POOL MEMORY (five pool records)
    0x023A00,  // PEAK MEMORY
    0x024000,  // C LEVEL TSW
    0x025000,  // MAJOR ALARM (four pages of 368 bytes, then the pointer and the cause)
    0x025800,  // MINOR ALARM
    0x025A00,  // DB ERROR CNT
    0x025A10,  // DB ERROR MAP
    0x025A20,  // NPR COUNTER
};

// Fills the memory of a unit (0 the unit the line is on, 1 the other) as a running PBX shows
// it: the address table (unit 0), the time switch and connection memory with a call or two,
// the resource pools, the alarm logs and the error counters. docs/simulator.md lists every
// value.
void seed_unit_memory(UnitMemory& memory, int unit);

}  // namespace e7700::sim
