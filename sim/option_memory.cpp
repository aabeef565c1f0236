// SPDX-License-Identifier: MIT
// The internal tables of a running PBX, as the tool's Option screens show them. Every value is
// listed in docs/simulator.md ("Memory"); change both together.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sim/pbx_memory.h"

namespace e7700::sim {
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

using Words = std::vector<std::uint16_t>;

void put(UnitMemory& m, std::uint32_t address, const Words& words) {
    m.write(address, words);
}
void put_long(Words& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint16_t>(value >> 16));
    out.push_back(static_cast<std::uint16_t>(value));
}

// An alarm time stamp: four words of binary-coded decimal, t0 first.
struct TimeStamp {
    std::uint16_t t0, t1, t2, t3;
};

// Both units carry the same calls in their time switch and connection memory rules: a slot is
// named highway x 32 + slot.
struct Switching {
    int highway, slot, to;  // the slot's byte in RSC TSW; bit 15 set in C LEVEL TSW
};
// Unit 0: jack 1 talks on CO line 1 (highway 0 slot 1 <-> highway 4 slot 0); jack 5 hears dial
// tone (highway 0 slot 5 <- highway 7 slot 0). Unit 1: jacks 33 and 34 talk to each other.
constexpr Switching kUnit0Switching[] = {{0, 1, 0x80}, {4, 0, 0x01}, {0, 5, 0xE0}};
constexpr Switching kUnit1Switching[] = {{0, 1, 0x02}, {0, 2, 0x01}};

std::span<const Switching> switching(int unit) {
    if (unit == 0) return kUnit0Switching;
    return kUnit1Switching;
}

void seed_address_table(UnitMemory& m) {
    Words words;
    for (auto a : kInternalTableAddresses) put_long(words, a);
    put(m, kAddressTableAddress, words);
}

// RSC TSW: 8 highways x 32 slots, one byte each (0xFF idle), highway after highway; then at
// + 0x200 the 96 resource words (0 free, else the port number holding the resource).
void seed_time_switch(UnitMemory& m, int unit) {
    std::vector<std::uint8_t> slots(256, 0xFF);
    for (const Switching& s : switching(unit))
        slots[s.highway * 32 + s.slot] = static_cast<std::uint8_t>(s.to);
    Words tsw;
    for (std::size_t i = 0; i < slots.size(); i += 2)
        tsw.push_back(static_cast<std::uint16_t>(slots[i] << 8 | slots[i + 1]));
    put(m, at(kRscTsw), tsw);

    Words resources(96, 0x0000);
    if (unit == 0) {
        resources[0] = 0x0008;   // DTMF receiver 1: jack 5 dialling (port index 8)
        resources[29] = 0x0001;  // CO line 1 seized by jack 1
    } else {
        resources[0] = 0x0040;  // DTMF receiver 1: jack 33 (port index 64)
    }
    put(m, at(kRscTsw) + 0x200, resources);

    Words c_level(256, 0x0000);
    for (const Switching& s : switching(unit))
        c_level[s.highway * 32 + s.slot] = static_cast<std::uint16_t>(0x8000 | s.to);
    for (std::size_t i = 0; i < c_level.size(); i += 124) {
        const auto n = std::min<std::size_t>(124, c_level.size() - i);
        put(m, at(kCLevelTsw) + 2 * static_cast<std::uint32_t>(i),
            Words(c_level.begin() + static_cast<std::ptrdiff_t>(i),
                  c_level.begin() + static_cast<std::ptrdiff_t>(i + n)));
    }
}

// A 34-word connection record: its circuit number, the circuits it is linked to (words 9-20,
// 0xFFFF none) and its state (words 25-33, 0 idle).
Words circuit_record(std::uint16_t circuit, std::uint16_t linked, std::uint16_t state) {
    Words r(34, 0x0000);
    r[0] = circuit;
    for (int i = 9; i <= 20; ++i) r[i] = 0xFFFF;
    r[9] = linked;
    r[25] = state;
    return r;
}

constexpr std::uint16_t kNoLink = 0xFFFF;
constexpr std::uint16_t kIdle = 0x0000, kDialTone = 0x0001, kTalk = 0x0003;

// Extension circuits are 0x0100 + port index (unit x 64 + jack x 2 + port), CO lines 0x0300 +
// unit x 12 + line, doors 0x0380 + unit x 2 + door.
std::uint16_t extension_circuit(int unit, int jack, int port) {
    return static_cast<std::uint16_t>(0x0100 + unit * 64 + jack * 2 + port);
}
std::uint16_t co_circuit(int unit, int line) {
    return static_cast<std::uint16_t>(0x0300 + unit * 12 + line);
}

void seed_connection_memory(UnitMemory& m, int unit) {
    for (int jack = 0; jack < 32; ++jack) {
        for (int port = 0; port < 2; ++port) {
            std::uint16_t linked = kNoLink, state = kIdle;
            if (port == 0 && unit == 0 && jack == 0) linked = co_circuit(0, 0), state = kTalk;
            if (port == 0 && unit == 0 && jack == 4) state = kDialTone;
            if (port == 0 && unit == 1 && jack <= 1)
                linked = extension_circuit(1, 1 - jack, 0), state = kTalk;
            put(m, at(kCmTop) + 136 * jack + 68 * port,
                circuit_record(extension_circuit(unit, jack, port), linked, state));
        }
    }
    for (int line = 0; line < 12; ++line) {
        const bool busy = unit == 0 && line == 0;
        put(m, at(kCmTop) + 4352 + 68 * line,
            circuit_record(co_circuit(unit, line), busy ? extension_circuit(0, 0, 0) : kNoLink,
                           busy ? kTalk : kIdle));
    }
    for (int door = 0; door < 2; ++door) {
        put(m, at(kCmTop) + 5168 + 68 * door,
            circuit_record(static_cast<std::uint16_t>(0x0380 + unit * 2 + door), kNoLink, kIdle));
    }
}

// GCM: the master table (page 0) and the slave table (page 1) of 64 extensions, three words
// each: the group bit of the extension's ring group (jacks 1-8 group 1 = 0x0001, 9-16 0x0002 ...
// 57-64 0x0080), then 0, 0. The CO table: 24 lines of four words: the trunk group bit (lines
// 1-3 0x0001 ... 22-24 0x0080), 0x00FF (answered by every group), 0, 0.
void seed_group_connection_memory(UnitMemory& m) {
    for (std::uint32_t page = 0; page < 2; ++page) {
        Words table;
        for (int e = 0; e < 64; ++e)
            table.insert(table.end(), {std::uint16_t(1u << (e / 8)), 0, 0});
        put(m, at(kGcmExtTop) + 384 * page, table);
    }
    Words co;
    for (int line = 0; line < 24; ++line)
        co.insert(co.end(), {std::uint16_t(1u << (line / 3)), 0x00FF, 0, 0});
    put(m, at(kGcmCoTop), co);
}

// MAIL: buffers in all, buffers free. POOL: five records of 9 header words (record number, 0,
// 0, 0, 0, size, free, 0, 0) and `size` link words. PEAK: the lowest free counts since the
// last reset (mail, pools 1-5), then eleven event counters (each stored doubled).
struct Pools {
    std::uint16_t mail_size, mail_free;
    std::uint16_t size[5], free[5];
    std::uint16_t lowest[6];
    std::uint16_t counters[11];
};
constexpr Pools kUnit0Pools = {
    0x0040,
    0x003A,
    {0x0020, 0x0010, 0x0010, 0x0008, 0x0008},
    {0x001C, 0x000F, 0x0010, 0x0006, 0x0008},
    {0x0036, 0x0019, 0x000D, 0x000F, 0x0004, 0x0007},
    {6, 2, 0, 24, 4, 0, 0, 10, 0, 2, 14},
};
constexpr Pools kUnit1Pools = {
    0x0040,
    0x003E,
    {0x0020, 0x0010, 0x0010, 0x0008, 0x0008},
    {0x001F, 0x0010, 0x0010, 0x0008, 0x0008},
    {0x003C, 0x001D, 0x000F, 0x0010, 0x0007, 0x0008},
    {2, 0, 0, 8, 0, 0, 0, 4, 0, 0, 6},
};

void seed_resources(UnitMemory& m, int unit) {
    const Pools& p = unit == 0 ? kUnit0Pools : kUnit1Pools;
    put(m, at(kMail), {p.mail_size, p.mail_free});
    std::uint32_t record = at(kPool);
    for (std::uint16_t i = 0; i < 5; ++i) {
        Words r = {static_cast<std::uint16_t>(i + 1), 0, 0, 0, 0, p.size[i], p.free[i], 0, 0};
        r.resize(r.size() + p.size[i], 0x0000);
        put(m, record, r);
        record += 2u * p.size[i] + 18;
    }
    Words peak(p.lowest, p.lowest + 6);
    peak.insert(peak.end(), p.counters, p.counters + 11);
    put(m, at(kPeak), peak);
}

// A MAJOR ALARM page (184 words): the mail pointer, eight mail lines of eight words, forty
// stack long words, the registers D0-D7, A0-A5, A7, then cause, task, SR, PC and the time.
struct MajorAlarm {
    std::uint16_t mail_pointer;
    std::uint16_t cause, task, sr;
    std::uint32_t pc;
    TimeStamp time;
};

Words major_alarm_page(const MajorAlarm& a) {
    Words w = {a.mail_pointer};
    for (std::uint16_t line = 0; line < 8; ++line) {
        if (line < a.mail_pointer)
            w.insert(w.end(), {static_cast<std::uint16_t>(0x0A01 + line),
                               static_cast<std::uint16_t>(0x0010 + line), 0x0003, 0, 0, 0, 0, 0});
        else
            w.insert(w.end(), 8, 0x0000);
    }
    for (std::uint32_t n = 0; n < 40; ++n) put_long(w, (a.pc & 0xFFFF0000u) + 0x2A00 + 16 * n);
    for (std::uint32_t d = 0; d < 8; ++d) put_long(w, d);
    for (std::uint32_t r = 0; r < 6; ++r) put_long(w, 0x00020000 + 0x100 * r);
    put_long(w, 0x00027FF0);  // A7
    w.insert(w.end(), {a.cause, a.task, a.sr});
    put_long(w, a.pc);
    w.insert(w.end(), {a.time.t0, a.time.t1, a.time.t2, a.time.t3});
    return w;
}

// 2024-03-05 TUE 10:42:17 AM; 2024-03-04 MON 09:15:05 AM; 2024-03-05 TUE 02:11:33 PM.
constexpr TimeStamp kStampTue1042 = {0x1700, 0x1042, 0x0305, 0x2024};
constexpr TimeStamp kStampMon0915 = {0x0500, 0x0915, 0x0304, 0x1024};
constexpr TimeStamp kStampTue0211 = {0x3300, 0x4211, 0x0305, 0x2024};

void seed_major_alarm(UnitMemory& m, int unit) {
    // The pointer counts the alarms logged; the cause word: -1 hard, 0 soft, 1/2 diagnosis.
    if (unit == 0) {
        put(m, at(kMajorAlarm),
            major_alarm_page({3, 0x0002, 0x0004, 0x2700, 0x00012A4C, kStampTue1042}));
        put(m, at(kMajorAlarm) + 1472, {0x0001, 0x0000});
    } else {
        put(m, at(kMajorAlarm),
            major_alarm_page({1, 0x0005, 0x0001, 0x2704, 0x00013B10, kStampMon0915}));
        put(m, at(kMajorAlarm) + 368,
            major_alarm_page({2, 0x0007, 0x0002, 0x2700, 0x00013B88, kStampTue0211}));
        put(m, at(kMajorAlarm) + 1472, {0x0002, 0xFFFF});
    }
}

// BCD of 0-99.
std::uint16_t bcd(int n) {
    return static_cast<std::uint16_t>((n / 10) << 4 | (n % 10));
}

void seed_minor_alarm(UnitMemory& m, int unit) {
    Words log = {0x0000};
    if (unit == 0) {
        // Three alarms logged: codes 0x0101, 0x0202, 0x0303.
        log[0] = 0x0003;
        const TimeStamp stamps[] = {
            kStampMon0915, {0x3300, 0x4211, 0x0304, 0x1024}, {0x5900, 0x0758, 0x0305, 0x2024}};
        for (std::uint16_t i = 0; i < 3; ++i)
            log.insert(log.end(), {static_cast<std::uint16_t>(0x0101 * (i + 1)), stamps[i].t0,
                                   stamps[i].t1, stamps[i].t2, stamps[i].t3});
    } else {
        // 33 alarms: the log has wrapped. Entry i: code 0x0500 + i, 2024-03-01 FRI 08:i:00 AM
        // (entry 0 was overwritten by the 33rd: minute 32).
        log[0] = 0x0021;
        for (int i = 0; i < 32; ++i) {
            const int minute = i == 0 ? 32 : i;
            log.insert(log.end(),
                       {static_cast<std::uint16_t>(0x0500 + i), 0x0000,
                        static_cast<std::uint16_t>(0x0800 | bcd(minute)), 0x0301, 0x5024});
        }
    }
    put(m, at(kMinorAlarm), log);
}

void seed_error_counters(UnitMemory& m, int unit) {
    if (unit == 0) {
        put(m, at(kDbErrorCount), {0x0002});
        put(m, at(kDbErrorMap), {0x0000, 0x0410, 0x0000, 0x0000, 0x8000});
        put(m, at(kNprCounter),
            {0x0000, 0x0003, 0x0000, 0x0001, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000});
    } else {
        put(m, at(kDbErrorCount), {0x0000});
        put(m, at(kDbErrorMap), {0x0000, 0x0000, 0x0000, 0x0000, 0x0000});
        put(m, at(kNprCounter),
            {0x0000, 0x0000, 0x0000, 0x0012, 0x0000, 0x0000, 0x0000, 0x0000, 0x0001, 0x0000});
    }
}

}  // namespace

void seed_unit_memory(UnitMemory& memory, int unit) {
    if (unit == 0) seed_address_table(memory);
    seed_time_switch(memory, unit);
    seed_connection_memory(memory, unit);
    seed_group_connection_memory(memory);
    seed_resources(memory, unit);
    seed_major_alarm(memory, unit);
    seed_minor_alarm(memory, unit);
    seed_error_counters(memory, unit);
}

}  // namespace e7700::sim
