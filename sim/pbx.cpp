// SPDX-License-Identifier: MIT
#include "sim/pbx.h"

namespace e7700::sim {

namespace {

using packet::Bytes;
using packet::PacketType;
using packet::Request;

// Answers decoded requests from the state that the sessions share: the system data, two unit
// memories, the clock and the id of the logged-in terminal. Pbx::answer picks the handler by
// packet type. Table and memory requests pass check_records or check_memory first, which give a
// reason to refuse or nothing, and a refused write leaves the stored data as it was. Replies are
// built by the small helpers at the top, and a written notice gets none.
Bytes refuse(const Request& r, Reason reason) {
    return packet::refused_reply(r.type, static_cast<std::uint8_t>(reason));
}

Bytes accept(const Request& r, std::span<const std::uint8_t> data = {}) {
    return packet::accepted_reply(r.type, data);
}

Bytes words_reply(const Request& r, std::span<const std::uint16_t> words) {
    Bytes data;
    for (auto w : words) packet::append_word(data, w);
    return accept(r, data);
}

}  // namespace

std::uint16_t configuration_of(Units units) {
    switch (units) {
        case Units::Master:
            return 0;
        case Units::Slave:
            return 1;
        case Units::Both:
            break;
    }
    return 2;
}

// Values other than 0 and 1 count as both units, so an unexpected word in the system data still
// gives a usable result.
Units units_of_configuration(std::uint16_t configuration) {
    if (configuration == 0) return Units::Master;
    if (configuration == 1) return Units::Slave;
    return Units::Both;
}

Pbx::Pbx(Units units, const SystemDataImage& data, const packet::ClockBytes& clock, Nanos now)
    : units_(units), data_(data), clock_(clock, now) {
    // Overwrites the configuration word of the image passed in, so that the system data a terminal
    // reads agrees with units_.
    data_.set_system_configuration(configuration_of(units));
    for (int unit = 0; unit < 2; ++unit) seed_unit_memory(memory_[unit], unit);
}

bool Pbx::unit_installed(int unit) const {
    if (unit == 0) return units_ != Units::Slave;
    if (unit == 1) return units_ != Units::Master;
    return false;
}

bool Pbx::claim_terminal(int session_id) {
    // The session that already holds the terminal may claim it again and gets true.
    if (terminal_ && *terminal_ != session_id) return false;
    terminal_ = session_id;
    return true;
}

void Pbx::release_terminal(int session_id) {
    // An empty optional compares unequal to any id, so a session that does not hold the terminal
    // cannot free it for another.
    if (terminal_ == session_id) terminal_.reset();
}

std::optional<Bytes> Pbx::answer(const Request& r, Nanos now) {
    switch (static_cast<PacketType>(r.type)) {
        case PacketType::RecordWrite:
            return record_write(r);
        case PacketType::RecordRead:
            return record_read(r);
        case PacketType::ClockWrite:
            return clock_.set(r.clock, now) ? accept(r) : refuse(r, Reason::BadValue);
        case PacketType::ClockRead:
            return accept(r, clock_.read(now));
        case PacketType::MemoryWriteUnit0:
        case PacketType::MemoryWriteUnit1:
            return memory_write(r);
        case PacketType::MemoryReadUnit0:
        case PacketType::MemoryReadUnit1:
            return memory_read(r);
        case PacketType::UnitProbe:
            return unit_probe(r);
        case PacketType::MasterUnitQuery: {
            // Unit 0 is the unit the line is on; it is the master unless only a slave is there.
            const std::uint8_t master[] = {static_cast<std::uint8_t>(unit_installed(0) ? 0 : 1)};
            return accept(r, master);
        }
        case PacketType::WrittenNotice:
            ++written_notices_;
            return std::nullopt;
        case PacketType::EndBinaryMode:
            return accept(r);
    }
    // Type values that match no enumerator fall through the switch to this refusal.
    return refuse(r, Reason::UnknownType);
}

std::optional<Reason> Pbx::check_records(const Request& r, std::size_t count,
                                         const DataBlock** block) const {
    const int index = find_block(r.table);
    if (index < 0) return Reason::UnknownTable;
    const DataBlock& b = kDataBlocks[static_cast<std::size_t>(index)];
    // Position of the first word within the block. With 4 words per record, record 1 and offset 2
    // give word 6.
    const std::size_t first = std::size_t{r.record} * b.words_per_record + r.word_offset;
    // Record and offset are tested separately because too large an offset could still land inside
    // the block, in a later record. The count may run on into following records: 4 words from word
    // 6 cover 6 to 9, as long as the block has them.
    if (r.record >= b.record_count() || r.word_offset >= b.words_per_record ||
        count > packet::kMaxReadWords || first + count > b.word_length()) {
        return Reason::OutOfRange;
    }
    // An empty range touches neither half. Without the count test, one starting past the middle
    // would count as touching the slave.
    if (b.divided_by_unit() && count > 0) {
        // Words [first, first + count) against the halves: master below the first-unit part.
        const std::size_t half = std::size_t{b.first_unit} * b.words_per_record;
        // A range across the middle sets both flags and so needs both units. With half at 64,
        // words 62 to 65 touch both, while words 62 and 63 touch the master alone.
        const bool touches_master = first < half;
        const bool touches_slave = first + count > half;
        if ((touches_master && !unit_installed(0)) || (touches_slave && !unit_installed(1)))
            return Reason::UnitNotInstalled;
    }
    *block = &b;
    return std::nullopt;
}

Bytes Pbx::record_write(const Request& r) {
    const DataBlock* b = nullptr;
    // The whole range is checked before the first word is set, so a write is applied in full or
    // not at all.
    if (auto reason = check_records(r, r.words.size(), &b)) return refuse(r, *reason);
    const auto words = data_.block_words(*b);
    const std::size_t first = std::size_t{r.record} * b->words_per_record + r.word_offset;
    for (std::size_t i = 0; i < r.words.size(); ++i) words.set(first + i, r.words[i]);
    return accept(r);
}

Bytes Pbx::record_read(const Request& r) {
    const DataBlock* b = nullptr;
    if (auto reason = check_records(r, r.word_count, &b)) return refuse(r, *reason);
    const auto words = data_.block_words(*b);
    const std::size_t first = std::size_t{r.record} * b->words_per_record + r.word_offset;
    std::vector<std::uint16_t> out(r.word_count);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = words[first + i];
    return words_reply(r, out);
}

// With a single unit, unit 0 is accepted whether that unit is master or slave, since it stands for
// the unit at this end of the line.
std::optional<Reason> Pbx::check_memory(const Request& r, std::size_t count) const {
    // Unit 0 is the unit the line is on ("Self"), unit 1 the other ("Mate").
    if (r.unit == 1 && units_ != Units::Both) return Reason::UnitNotInstalled;
    if (count > packet::kMaxReadWords) return Reason::OutOfRange;
    // The end of the range may equal the limit: one word at 0xFFFFFE ends at 0x1000000 and passes,
    // two words there are refused. This check is what UnitMemory relies on for its addresses.
    if (r.address % 2 != 0 || r.address + 2 * count > UnitMemory::kAddressLimit)
        return Reason::BadAddress;
    return std::nullopt;
}

Bytes Pbx::memory_write(const Request& r) {
    if (auto reason = check_memory(r, r.words.size())) return refuse(r, *reason);
    if (!memory_[r.unit].write(r.address, r.words)) return refuse(r, Reason::MemoryFull);
    return accept(r);
}

Bytes Pbx::memory_read(const Request& r) {
    if (auto reason = check_memory(r, r.word_count)) return refuse(r, *reason);
    return words_reply(r, memory_[r.unit].read(r.address, r.word_count));
}

Bytes Pbx::unit_probe(const Request& r) {
    if (r.unit > 1) return refuse(r, Reason::BadValue);
    // Here 0 means the master and 1 the slave, unlike in check_memory. With a slave alone, probing
    // unit 0 is refused and unit 1 answers.
    if (!unit_installed(r.unit)) return refuse(r, Reason::UnitNotInstalled);
    const std::string_view text = r.unit == 0 ? kMasterVersion : kSlaveVersion;
    const std::vector<std::uint8_t> data(text.begin(), text.end());
    return accept(r, data);
}

}  // namespace e7700::sim
