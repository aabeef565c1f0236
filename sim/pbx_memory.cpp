#include "sim/pbx_memory.h"

#include <set>

namespace e7700::sim {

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
    std::set<std::uint32_t> new_pages;
    for (std::size_t i = 0; i < 2 * words.size(); ++i) {
        const auto page = static_cast<std::uint32_t>((address + i) / kPageSize);
        if (!pages_.contains(page)) new_pages.insert(page);
    }
    if (pages_.size() + new_pages.size() > kMaxPages) return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto a = static_cast<std::uint32_t>(address + 2 * i);
        pages_[a / kPageSize][a % kPageSize] = static_cast<std::uint8_t>(words[i] >> 8);
        pages_[(a + 1) / kPageSize][(a + 1) % kPageSize] = static_cast<std::uint8_t>(words[i]);
    }
    return true;
}

namespace {

enum Table : std::size_t {
    kRscTsw,
    kCmTop,
    kGcmExtTop,
    kGcmCoTop,
    kMail,
    kPool,
    kPeak,
    kCLevelTsw,
    kMajorAlarm,
    kMinorAlarm,
    kDbErrorCount,
    kDbErrorMap,
    kNprCounter,
};

std::uint32_t at(Table t) {
    return kInternalTableAddresses[t];
}

// Four BCD words of an alarm time stamp: 05.Mar.24 TUE 10:42:17 AM, and a second one.
struct TimeStamp {
    std::uint16_t t0, t1, t2, t3;
};
constexpr TimeStamp kMajorStamp = {0x1700, 0x1042, 0x0305, 0x2024};
constexpr TimeStamp kMinorStamps[] = {
    {0x0500, 0x0915, 0x0304, 0x1024},  // 04.Mar.24 MON 09:15:05 AM
    {0x3300, 0x4211, 0x0304, 0x1024},  // 04.Mar.24 MON 02:11:33 PM
    {0x5900, 0x0758, 0x0305, 0x2024},  // 05.Mar.24 TUE 07:58:59 AM
};

void write_stamp(UnitMemory& m, std::uint32_t address, const TimeStamp& s) {
    const std::uint16_t words[] = {s.t0, s.t1, s.t2, s.t3};
    m.write(address, words);
}

void seed_address_table(UnitMemory& m) {
    std::vector<std::uint16_t> words;
    for (auto a : kInternalTableAddresses) {
        words.push_back(static_cast<std::uint16_t>(a >> 16));
        words.push_back(static_cast<std::uint16_t>(a & 0xFFFF));
    }
    m.write(kAddressTableAddress, words);
}

void seed_switching_tables(UnitMemory& m, int unit) {
    // Time-switch slots: idle slots hold 0x00FF; the first few carry a tone and two talks.
    std::vector<std::uint16_t> tsw(128, 0x00FF);
    tsw[0] = 0x0101;
    tsw[1] = 0x0203 + static_cast<std::uint16_t>(unit);
    tsw[2] = 0x0302;
    m.write(at(kRscTsw), tsw);
    // Connection memory: every extension link idle (0xFFFF).
    const std::vector<std::uint16_t> idle(120, 0xFFFF);
    for (std::uint32_t off = 0; off < 5300; off += 240) m.write(at(kCmTop) + off, idle);
    std::vector<std::uint16_t> c_level(256, 0x0000);
    for (std::size_t i = 0; i < c_level.size(); i += 16) c_level[i] = 0x8000 | std::uint16_t(i);
    for (std::size_t i = 0; i < c_level.size(); i += 124) {
        m.write(at(kCLevelTsw) + 2 * static_cast<std::uint32_t>(i),
                std::span(c_level).subspan(i, std::min<std::size_t>(124, c_level.size() - i)));
    }
}

void seed_logs(UnitMemory& m, int unit) {
    const std::uint16_t mail[] = {0x0012};  // MAIL in use
    const std::uint16_t pool[] = {0x0040, 0x0020, 0x0010, 0x0008, 0x0004};
    const std::uint16_t peak[] = {0x0015, 0x0044, 0x0022, 0x0013, 0x0009, 0x0005};
    m.write(at(kMail), mail);
    m.write(at(kPool), pool);
    m.write(at(kPeak), peak);
    // Major alarm: pointer 1, one mail line, and the time words of the page.
    const std::uint16_t pointer[] = {0x0001};
    m.write(at(kMajorAlarm), pointer);
    const std::uint16_t line0[] = {0x0A01, 0x0000, 0x0003, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000};
    m.write(at(kMajorAlarm) + 2, line0);
    write_stamp(m, at(kMajorAlarm) + 2 * 180, kMajorStamp);
    // Minor alarm: pointer 3, three entries with their time stamps.
    const std::uint16_t minor_pointer[] = {static_cast<std::uint16_t>(3 + unit)};
    m.write(at(kMinorAlarm), minor_pointer);
    std::uint32_t a = at(kMinorAlarm) + 2;
    std::uint16_t code = 0x0101;
    for (const auto& s : kMinorStamps) {
        const std::uint16_t entry[] = {code};
        m.write(a, entry);
        write_stamp(m, a + 2, s);
        a += 10;
        code = static_cast<std::uint16_t>(code + 0x0101);
    }
    const std::uint16_t db_count[] = {0x0002};
    const std::uint16_t db_map[] = {0x0000, 0x0410, 0x0000, 0x0000, 0x8000};
    const std::uint16_t npr[] = {0x0000, 0x0003, 0x0000, 0x0001, 0x0000,
                                 0x0000, 0x0000, 0x0000, 0x0000, 0x0000};
    m.write(at(kDbErrorCount), db_count);
    m.write(at(kDbErrorMap), db_map);
    m.write(at(kNprCounter), npr);
}

}  // namespace

void seed_unit_memory(UnitMemory& memory, int unit) {
    if (unit == 0) seed_address_table(memory);
    seed_switching_tables(memory, unit);
    seed_logs(memory, unit);
}

}  // namespace e7700::sim
