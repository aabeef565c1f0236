// SPDX-License-Identifier: MIT
// The reason codes the simulated PBX puts in byte 3 of a refused reply.
#pragma once

#include <cstdint>
#include <string_view>

#include "link/packet.h"

namespace e7700::sim {

enum class Reason : std::uint8_t {
    BadChecksum = 1,                                     // the request's checksum is wrong
    UnknownType = 2,                                     // packet type above 11
    UnitNotInstalled = packet::kReasonUnitNotInstalled,  // 3: the addressed unit is absent
    BadLength = 4,                                       // the length does not fit the type
    UnknownTable = 5,                                    // no data block with this id
    OutOfRange = 6,    // records, word offset or count beyond the table; count too large
    BadAddress = 7,    // odd address, or beyond 24 bits
    BadValue = 8,      // an impossible clock value, or a unit other than 0 and 1
    TableRefused = 9,  // a table refused on request (fault)
    MemoryFull = 10,   // the simulated memory keeps no more written pages
};

std::string_view reason_name(std::uint8_t code);

}  // namespace e7700::sim
