// SPDX-License-Identifier: MIT
// The tool's link with the simulated PBX at the far end of the loopback line (COM1), on the
// console fixture's virtual clock. The PBX session reads `settings` live, so faults can be
// planned after the connection is made; start() or restart() begins a new session (the PBX
// answering afresh, with other settings). What the PBX received is in `trace`. Tests that use
// it link e7700_link and e7700_sim.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "forms/form_state.h"
#include "link/connection.h"
#include "link/packet.h"
#include "platform/serial_loopback.h"
#include "sim/factory_data.h"
#include "sim/loopback_pbx.h"
#include "sim/pbx.h"
#include "support/console_fixture.h"
#include "sysdata/block_table.h"
#include "sysdata/image.h"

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

class SimPbxTest : public ConsoleTest {
  protected:
    explicit SimPbxTest(const SystemDataImage& pbx_data = sim::factory_image(),
                        sim::Units units = sim::Units::Both)
        : pbx(units, pbx_data, kSimClock, clock.now()) {
        settings = plain_settings();
        line.set_peer(peer.get());
        ports.attach(0, line.make_port());
    }
    ~SimPbxTest() override { line.set_peer(nullptr); }

    // The settings of a PBX that only asks for the password; through a modem that answers the
    // call with `outcome`.
    static sim::SessionSettings plain_settings() {
        sim::SessionSettings s;
        s.password = std::string(kSimPassword);
        return s;
    }
    static sim::SessionSettings modem_settings(
        sim::DialOutcome outcome = sim::DialOutcome::Connect) {
        sim::SessionSettings s = plain_settings();
        s.modem.enabled = true;
        s.modem.outcome = outcome;
        return s;
    }

    // A new session under `s`: the old one lets go of the line before the new one takes it.
    void start(sim::SessionSettings s) {
        settings = std::move(s);
        restart();
    }
    void restart() {
        line.set_peer(nullptr);
        peer = std::make_unique<sim::LoopbackPbx>(pbx, settings, trace);
        line.set_peer(peer.get());
    }
    // Another PBX (other units, other data) in this one's place, before a new session.
    void replace_pbx(sim::Units units, const SystemDataImage& data = sim::factory_image()) {
        pbx = sim::Pbx(units, data, kSimClock, clock.now());
        restart();
    }

    // Logs in over RS-232C as the connect screen does and records the connection; the trace
    // then starts after the login.
    [[nodiscard]] ConnectResult connect(std::string_view password = kSimPassword,
                                        NlMode nl = NlMode::cr_lf) {
        const ConnectResult r = connect_direct(link, 0, {9600, Parity::none, 1, 8}, nl, password);
        if (r != ConnectResult::connected) return r;
        link.record_connection(LinkState::rs232c, 0, nl, 9600, false);
        trace.events.clear();
        return r;
    }
    // Calls the PBX through the modem (settings from modem_settings()).
    [[nodiscard]] ConnectResult dial() {
        const std::string blank_init(30, ' ');
        const ModemCall call{ModemInterface::bell_212a, blank_init, DialMode::tone, "0,5551234"};
        const ConnectResult r =
            connect_modem(link, 0, {1200, Parity::none, 1, 8}, call, NlMode::cr_lf, kSimPassword);
        if (r == ConnectResult::connected)
            link.record_connection(LinkState::modem, 0, NlMode::cr_lf, 1200, true);
        return r;
    }

    std::uint32_t packets_so_far() const {
        return peer->connection().session()->packets_received();
    }
    const SystemDataImage& pbx_data() const { return pbx.data(); }
    // Whether block `id` of the tool's image holds what the PBX's does.
    bool same_block(int id) const {
        const DataBlock& b = SystemDataImage::block(id);
        return std::ranges::equal(image.block_bytes(b), pbx.data().block_bytes(b));
    }
    // The packets the PBX received since the login, decoded, and their types from the `first`
    // on (counted from 0).
    std::vector<packet::Request> requests() const {
        std::vector<packet::Request> out;
        for (const sim::TraceEvent& e : trace.events)
            if (e.direction == sim::Direction::Received && e.kind == "packet")
                out.push_back(packet::decode_request(e.bytes).request);
        return out;
    }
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
    std::unique_ptr<sim::LoopbackPbx> peer =
        std::make_unique<sim::LoopbackPbx>(pbx, settings, trace);
    LoopbackLine line{clock};
    ComPorts ports;
    Link link{console, ports};
    FormState forms;
    SystemDataImage image;  // the tool's
};

}  // namespace e7700::testing
