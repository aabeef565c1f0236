// SPDX-License-Identifier: MIT
// An engineering screen against the simulated PBX on the loopback line, connected over RS-232C,
// paced like a 9600 baud wire on the console fixture's virtual clock. The requests the PBX received
// are in its trace.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "link/connection.h"
#include "maint/memory_space.h"
#include "platform/serial_loopback.h"
#include "sim/factory_data.h"
#include "sim/loopback_pbx.h"
#include "sim/pbx.h"
#include "support/console_fixture.h"

namespace e7700::testing {

inline constexpr std::string_view kMaintPassword = "4711";
inline constexpr packet::ClockBytes kMaintClock = {93, 10, 4, 1, 4, 22, 0, 1};

class MaintTest : public ConsoleTest {
  protected:
    explicit MaintTest(sim::Units units = sim::Units::Both)
        : pbx(units, sim::factory_image(), kMaintClock, clock.now()) {
        settings.password = std::string(kMaintPassword);
        settings.baud = 9600;  // replies take the time of the wire, in virtual time
        line.set_peer(&peer);
        ports.attach(0, line.make_port());
    }
    ~MaintTest() override { line.set_peer(nullptr); }

    void connect() {
        ASSERT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, kMaintPassword),
                  ConnectResult::connected);
        link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
        trace.events.clear();
    }

    // The requests the PBX received since the connection, decoded.
    std::vector<packet::Request> requests() const {
        std::vector<packet::Request> out;
        for (const auto& e : trace.events)
            if (e.direction == sim::Direction::Received && e.kind == "packet")
                out.push_back(packet::decode_request(e.bytes).request);
        return out;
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

    sim::SessionSettings settings;
    sim::MemoryTrace trace;
    sim::Pbx pbx;
    sim::LoopbackPbx peer{pbx, settings, trace};
    LoopbackLine line{clock};
    ComPorts ports;
    Link link{console, ports};
    FormState forms;
    EngineeringState state;
    EngineeringContext cx{console, forms, link, state};
};

}  // namespace e7700::testing
