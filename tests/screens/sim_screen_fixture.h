// SPDX-License-Identifier: MIT
// A programming screen against the simulated PBX on the loopback line, connected over RS-232C,
// on the console fixture's virtual clock. The PBX session reads `settings` live, so faults can
// be planned after the connection is made.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "link/connection.h"
#include "platform/serial_loopback.h"
#include "screens/direct_screen.h"
#include "screens/screen_module.h"
#include "sim/factory_data.h"
#include "sim/loopback_pbx.h"
#include "sim/pbx.h"
#include "support/console_fixture.h"

namespace e7700::testing {

inline constexpr std::string_view kSimPassword = "4711";
inline constexpr packet::ClockBytes kSimClock = {93, 10, 4, 1, 4, 22, 0, 1};

// Packets a read or write of these blocks takes with both units.
inline std::uint32_t transfer_packets(std::span<const BlockId> ids) {
    std::uint32_t n = 0;
    for (BlockId id : ids) {
        const DataBlock& b = SystemDataImage::block(id);
        n += static_cast<std::uint32_t>(b.record_count() / b.chunk);
    }
    return n;
}

class SimScreenTest : public ConsoleTest {
  protected:
    explicit SimScreenTest(const SystemDataImage& pbx_data = sim::factory_image(),
                           sim::Units units = sim::Units::Both)
        : pbx(units, pbx_data, kSimClock, clock.now()) {
        settings.password = std::string(kSimPassword);
        line.set_peer(&peer);
        ports.attach(0, line.make_port());
    }
    ~SimScreenTest() override { line.set_peer(nullptr); }

    void connect() {
        ASSERT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, kSimPassword),
                  ConnectResult::connected);
        link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
    }
    ScreenResult run(const ScreenModule& module) {
        ScreenContext context{console, forms, image, link, LinkState::rs232c};
        return run_screen(context, module);
    }
    ScreenResult run(const DirectScreen& screen) {
        ScreenContext context{console, forms, image, link, LinkState::rs232c};
        return run_direct_screen(context, screen);
    }
    std::uint32_t packets_so_far() const { return peer.connection().session()->packets_received(); }
    bool same_block(int id) const {
        const DataBlock& b = SystemDataImage::block(id);
        const auto mine = image.block_bytes(b);
        const auto theirs = pbx.data().block_bytes(b);
        return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end());
    }
    const SystemDataImage& pbx_data() const { return pbx.data(); }
    // The types of the packets the PBX received from the `first` on (counted from 0).
    std::vector<int> packet_types_from(std::size_t first) const {
        std::vector<int> types;
        for (const sim::TraceEvent& e : trace.events)
            if (e.direction == sim::Direction::Received && e.kind == "packet" && e.bytes.size() > 1)
                types.push_back(e.bytes[1]);
        return {types.begin() + static_cast<std::ptrdiff_t>(std::min(first, types.size())),
                types.end()};
    }
    std::size_t packets_traced() const { return packet_types_from(0).size(); }

    sim::SessionSettings settings;
    sim::MemoryTrace trace;
    sim::Pbx pbx;
    sim::LoopbackPbx peer{pbx, settings, trace};
    LoopbackLine line{clock};
    ComPorts ports;
    Link link{console, ports};
    FormState forms;
    SystemDataImage image;
};

}  // namespace e7700::testing
