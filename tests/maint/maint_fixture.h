// SPDX-License-Identifier: MIT
// An engineering screen against the simulated PBX (support/sim_pbx_fixture.h), connected over
// RS-232C, paced like a 9600 baud wire on the virtual clock.
#pragma once

#include <vector>

#include "maint/memory_space.h"
#include "support/sim_pbx_fixture.h"

namespace e7700::testing {

class MaintTest : public SimPbxTest {
  protected:
    explicit MaintTest(sim::Units units = sim::Units::Both)
        : SimPbxTest(sim::factory_image(), units) {
        settings.baud = 9600;  // replies take the time of the wire, in virtual time
    }

    // When the PBX received each memory read of `address`.
    std::vector<Nanos> read_times(std::uint32_t address) const {
        std::vector<Nanos> out;
        for (const auto& e : trace.events) {
            if (e.direction != sim::Direction::Received || e.kind != "packet") continue;
            const auto r = packet::decode_request(e.bytes).request;
            const bool read =
                r.type == static_cast<std::uint8_t>(packet::PacketType::MemoryReadUnit0) ||
                r.type == static_cast<std::uint8_t>(packet::PacketType::MemoryReadUnit1);
            if (read && r.address == address) out.push_back(e.time);
        }
        return out;
    }
    std::vector<std::uint16_t> pbx_words(int unit, std::uint32_t address, std::size_t count) {
        return pbx.memory(unit).read(address, count);
    }

    EngineeringState state;
    EngineeringContext cx{console, forms, link, state};
};

}  // namespace e7700::testing
