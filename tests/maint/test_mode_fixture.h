// SPDX-License-Identifier: MIT
// The test mode on the fake terminal against the simulated PBX on the loopback line, connected
// over RS-232C or dialled through the simulated modem, on the virtual clock. The PBX's cards
// are set before connecting; the session reads `settings` live, so faults can be planned after.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "link/connection.h"
#include "link/link_lost.h"
#include "maint/test_mode.h"
#include "platform/serial_loopback.h"
#include "sim/factory_data.h"
#include "sim/loopback_pbx.h"
#include "sim/pbx.h"
#include "support/console_fixture.h"

namespace e7700::testing {

inline constexpr std::string_view kPassword = "4711";

// The simulated PBX, with a cable that can be pulled once the PBX has received a given line.
class CuttablePbx final : public LoopbackPeer {
  public:
    CuttablePbx(sim::Pbx& pbx, const sim::SessionSettings& settings, sim::MemoryTrace& trace)
        : pbx_(pbx, settings, trace), trace_(trace) {}

    std::optional<Nanos> service(LoopbackLine& line, Nanos now) override {
        const auto next = pbx_.service(line, now);
        if (!cut_at_.empty() && received(cut_at_)) {
            line.hang_up();
            line.set_dsr(false);
            line.set_dcd(false);
        }
        return next;
    }
    void cut_after(std::string text) { cut_at_ = std::move(text); }
    const sim::LoopbackPbx& loopback() const { return pbx_; }
    bool received(std::string_view text) const {
        return std::any_of(trace_.events.begin(), trace_.events.end(), [&](const auto& e) {
            return e.direction == sim::Direction::Received && e.kind == "line" && e.text == text;
        });
    }

  private:
    sim::LoopbackPbx pbx_;
    const sim::MemoryTrace& trace_;
    std::string cut_at_;
};

// How a run of the test mode ended.
enum class Outcome { declined, link_lost, keys_ran_out };

class TestModeTest : public ConsoleTest {
  protected:
    TestModeTest() {
        settings.password = std::string(kPassword);
        line.set_peer(&peer);
        ports.attach(0, line.make_port());
    }
    ~TestModeTest() override { line.set_peer(nullptr); }

    void connect(const sim::CardInstallation& cards = sim::default_installation()) {
        pbx.install_cards(cards);
        ASSERT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, kPassword), ConnectResult::connected);
        link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
    }
    void dial(const sim::CardInstallation& cards = sim::default_installation()) {
        pbx.install_cards(cards);
        settings.modem.enabled = true;
        const std::string blank_init(30, ' ');
        const ModemCall call{ModemInterface::bell_212a, blank_init, DialMode::tone, "5551234"};
        ASSERT_EQ(
            connect_modem(link, 0, {1200, Parity::none, 1, 8}, call, NlMode::cr_lf, kPassword),
            ConnectResult::connected);
        link.record_connection(LinkState::modem, 0, NlMode::cr_lf, 1200, true);
    }
    // Runs the test mode from its Test Entry until it returns, ends, or the keys run out (the
    // screen then stands as the last key left it).
    Outcome run() {
        try {
            test_entry(TestModeContext{console, forms, link, scratch});
            return Outcome::declined;
        } catch (const LinkLost&) {
            return Outcome::link_lost;
        } catch (const ScriptExhausted&) {
            return Outcome::keys_ran_out;
        }
    }
    // Keys from the Test Entry to the Test Menu of a unit ('m' or 's').
    void enter_unit(char unit = 'm') {
        terminal.type_text("y\r").type_text({&unit, 1}).type_text("\r");
    }
    bool pbx_received(std::string_view text) const { return peer.received(text); }
    sim::SessionState peer_state() const { return peer.loopback().connection().session()->state(); }

    sim::SessionSettings settings;
    sim::MemoryTrace trace;
    sim::Pbx pbx{sim::Units::Both, sim::factory_image(), {93, 10, 4, 1, 4, 22, 0, 1}, clock.now()};
    CuttablePbx peer{pbx, settings, trace};
    LoopbackLine line{clock};
    ComPorts ports;
    Link link{console, ports};
    FormState forms;
    std::array<char, 256> scratch{};
};

}  // namespace e7700::testing
