// SPDX-License-Identifier: MIT
#include "sim/pbx_memory.h"

#include <set>

namespace e7700::sim {

// Splits a byte address into page number and offset: 0x020104 is offset 4 of page 0x201. Reading
// looks pages up without creating them, while writing first counts the pages it would add and then
// stores the bytes.
std::uint8_t UnitMemory::byte(std::uint32_t address) const {
    const auto it = pages_.find(address / kPageSize);
    return it == pages_.end() ? 0 : it->second[address % kPageSize];
}

std::vector<std::uint16_t> UnitMemory::read(std::uint32_t address, std::size_t count) const {
    std::vector<std::uint16_t> words(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto a = static_cast<std::uint32_t>(address + 2 * i);
        words[i] = static_cast<std::uint16_t>((byte(a) << 8) | byte(a + 1));
    }
    return words;
}

bool UnitMemory::write(std::uint32_t address, std::span<const std::uint16_t> words) {
    // A set, because many bytes share a page: four words at 0x1FE add pages 1 and 2 at most.
    std::set<std::uint32_t> new_pages;
    for (std::size_t i = 0; i < 2 * words.size(); ++i) {
        const auto page = static_cast<std::uint32_t>((address + i) / kPageSize);
        if (!pages_.contains(page)) new_pages.insert(page);
    }
    if (pages_.size() + new_pages.size() > kMaxPages) return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto a = static_cast<std::uint32_t>(address + 2 * i);
        // Indexing the map creates a missing page filled with zeros, so its unwritten bytes still
        // read as zero.
        pages_[a / kPageSize][a % kPageSize] = static_cast<std::uint8_t>(words[i] >> 8);
        pages_[(a + 1) / kPageSize][(a + 1) % kPageSize] = static_cast<std::uint8_t>(words[i]);
    }
    return true;
}

}  // namespace e7700::sim
