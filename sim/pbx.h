// SPDX-License-Identifier: MIT
// The simulated PBX itself, shared by every line connected to it: the system data tables of
// both units, the memory of both units, the calendar clock, the versions, and which terminal
// is logged in. It answers decoded request packets; the line protocol around them (login,
// framing, faults) is the session's.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "link/packet.h"
#include "sim/card_installation.h"
#include "sim/pbx_clock.h"
#include "sim/pbx_memory.h"
#include "sim/reason_codes.h"
#include "sim/settings.h"
#include "sysdata/image.h"

namespace e7700::sim {

// The 16-character texts a unit probe answers.
inline constexpr std::string_view kMasterVersion = "LM7700-M Ver2.00";
inline constexpr std::string_view kSlaveVersion = "LM7700-S Ver2.00";

class Pbx {
  public:
    // `data` holds the 58 blocks at their image offsets (the rest of the image is unused).
    Pbx(Units units, const SystemDataImage& data, const packet::ClockBytes& clock, Nanos now);

    // The reply to a well-formed request (types 0-9 and 11), or nothing for a type 10 notice.
    std::optional<packet::Bytes> answer(const packet::Request& request, Nanos now);

    Units units() const { return units_; }
    bool unit_installed(int unit) const;
    const SystemDataImage& data() const { return data_; }
    SystemDataImage& data() { return data_; }
    UnitMemory& memory(int unit) { return memory_[unit & 1]; }
    const PbxClock& clock() const { return clock_; }
    int written_notices() const { return written_notices_; }
    // The cards its diagnostic mode reports and tests (default_installation() at first).
    const CardInstallation& cards() const { return cards_; }
    void install_cards(CardInstallation cards) { cards_ = std::move(cards); }

    // One terminal at a time is logged in. claim_terminal is false when another holds it.
    bool claim_terminal(int session_id);
    void release_terminal(int session_id);

  private:
    packet::Bytes record_write(const packet::Request& r);
    packet::Bytes record_read(const packet::Request& r);
    packet::Bytes memory_write(const packet::Request& r);
    packet::Bytes memory_read(const packet::Request& r);
    packet::Bytes unit_probe(const packet::Request& r);
    // Reason to refuse a record range of a table, if any; sets *block on success.
    std::optional<Reason> check_records(const packet::Request& r, std::size_t count,
                                        const DataBlock** block) const;
    std::optional<Reason> check_memory(const packet::Request& r, std::size_t count) const;

    Units units_;
    SystemDataImage data_;
    UnitMemory memory_[2];
    PbxClock clock_;
    int written_notices_ = 0;
    std::optional<int> terminal_;
    CardInstallation cards_ = default_installation();
};

}  // namespace e7700::sim
