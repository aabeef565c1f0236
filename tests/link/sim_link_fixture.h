// SPDX-License-Identifier: MIT
// A link on the loopback line with the simulated PBX at its far end.
#pragma once

#include <gtest/gtest.h>

#include "link/connection.h"
#include "link_fixture.h"
#include "sim/factory_data.h"
#include "sim/pbx.h"
#include "sim_peer.h"

namespace e7700::testing {

using namespace std::chrono_literals;

inline constexpr std::string_view kPassword = "4711";
inline constexpr packet::ClockBytes kClock = {93, 10, 4, 1, 4, 22, 0, 1};

class SimLinkTest : public LinkTest {
  protected:
    sim::SessionSettings settings() {
        sim::SessionSettings s;
        s.password = std::string(kPassword);
        return s;
    }
    sim::SessionSettings modem_settings(sim::DialOutcome outcome = sim::DialOutcome::Connect) {
        auto s = settings();
        s.modem.enabled = true;
        s.modem.outcome = outcome;
        return s;
    }
    void start(sim::SessionSettings s) {
        peer.reset();  // the old peer lets go of the line before the new one takes it
        peer = std::make_unique<SimPeer>(line, *pbx, std::move(s), sim_trace);
    }
    ConnectResult connect(std::string_view password = kPassword, NlMode nl = NlMode::cr_lf) {
        const ConnectResult r = connect_direct(link, 0, {9600, Parity::none, 1, 8}, nl, password);
        if (r == ConnectResult::connected)
            link.record_connection(LinkState::rs232c, 0, nl, 9600, false);
        return r;
    }
    ConnectResult dial() {
        const std::string blank_init(30, ' ');
        const ModemCall call{ModemInterface::bell_212a, blank_init, DialMode::tone, "0,5551234"};
        const ConnectResult r =
            connect_modem(link, 0, {1200, Parity::none, 1, 8}, call, NlMode::cr_lf, kPassword);
        if (r == ConnectResult::connected)
            link.record_connection(LinkState::modem, 0, NlMode::cr_lf, 1200, true);
        return r;
    }
    // A block with records, and its first record's words in the simulated PBX.
    static const DataBlock& some_block() { return kDataBlocks[0]; }

    sim::MemoryTrace sim_trace;
    // A PBX with other units; before start().
    void use_units(sim::Units units) {
        pbx = std::make_unique<sim::Pbx>(units, sim::factory_image(), kClock, clock.now());
    }
    std::unique_ptr<sim::Pbx> pbx =
        std::make_unique<sim::Pbx>(sim::Units::Both, sim::factory_image(), kClock, clock.now());
    std::unique_ptr<SimPeer> peer;
};

}  // namespace e7700::testing
