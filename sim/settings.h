// SPDX-License-Identifier: MIT
// What a simulated PBX is told at start: units, password, line ending, modem, faults, pacing.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/clock.h"

namespace e7700::sim {

using namespace std::chrono_literals;

enum class Units { Master, Slave, Both };
// The value of the image's system_configuration word for these units (0, 1, 2).
std::uint16_t configuration_of(Units units);
Units units_of_configuration(std::uint16_t configuration);

enum class LineEnd { CrLf, Cr };

// How a dialled call ends up.
enum class DialOutcome { Connect, Busy, NoAnswer };

struct ModemSettings {
    bool enabled = false;
    DialOutcome outcome = DialOutcome::Connect;
    Nanos connect_delay = 3s;  // from ATD to the result line
    Nanos banner_delay = 1s;   // from CONNECT to the PBX's unasked greeting
    unsigned connect_speed = 1200;
};

// Faults on request. Packets are counted per connection from 1, every whole packet received
// in the binary mode (also those refused).
struct FaultPlan {
    std::set<std::uint32_t> drop_reply;                   // no reply to these packets
    std::set<std::uint32_t> corrupt_checksum;             // the reply's checksum is wrong
    std::map<std::uint8_t, std::uint8_t> refused_tables;  // table id -> reason code
    std::optional<std::uint32_t> stall_after;             // after this many packets, silence
    std::optional<std::uint32_t> close_after;             // after the reply to this packet, hang up
    // The first this many table writes (type 0) are lost: neither applied nor answered, as if
    // they never arrived. Later ones are served again.
    std::uint32_t drop_writes = 0;
    bool noise_before_banner = false;  // a garbage line before every greeting
    Nanos reply_delay{0};              // before every PBX reply (lines and packets)
    // Replies that come wrong. A late reply leaves that much later, and the replies to later
    // packets queue behind it; a dripping one leaves one byte per interval.
    std::map<std::uint32_t, Nanos> late_reply;
    std::map<std::uint32_t, Nanos> drip_reply;
    std::set<std::uint32_t> short_reply;    // keeps one data word (without data: loses its status)
    std::set<std::uint32_t> foreign_reply;  // carries the next packet type instead of the request's
};

struct SessionSettings {
    std::string password;
    LineEnd line_end = LineEnd::CrLf;
    ModemSettings modem;
    FaultPlan faults;
    unsigned baud = 0;  // pacing of everything sent: baud / 10 bytes a second; 0 = none
};

}  // namespace e7700::sim
