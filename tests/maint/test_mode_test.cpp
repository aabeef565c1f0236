// SPDX-License-Identifier: MIT
// The way into and out of the test mode, the unit selection and the configuration scan,
// against the simulated PBX.
#include <gtest/gtest.h>

#include "link/link_fixture.h"
#include "link/scripted_peer.h"
#include "sim/diagnostic.h"
#include "test_mode_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A slot's label and card name in the Configuration box.
std::string configuration_row(const Screen& screen, int slot) {
    return trimmed(text_at(screen, 66, 6 + slot, 4)) + " " +
           trimmed(text_at(screen, 74, 6 + slot, 4));
}

TEST_F(TestModeTest, DecliningLeavesTheLinkAndItsTimeoutAsTheyWere) {
    connect();
    const auto timeout = link.active.reply_timeout;
    terminal.type_text("x\r").type(KEY_F8).type_text("n\r");
    EXPECT_EQ(run(), Outcome::declined);
    EXPECT_TRUE(terminal.showed(15, "Are you ready? (Y/N) ==> [ ]"));
    EXPECT_EQ(terminal.beeps(), 2);  // x and F8; Enter on nothing typed is no answer yet
    EXPECT_EQ(link.active.reply_timeout, timeout);
    EXPECT_EQ(link.state(), LinkState::rs232c);
    EXPECT_EQ(peer_state(), sim::SessionState::Binary);
}

TEST_F(TestModeTest, EndOfTestPutsThePbxBackToWorkAndDropsTheLink) {
    connect();
    const auto timeout = link.active.reply_timeout;
    terminal.type_text("y\r");
    terminal.type_text("e\r").type_text("n\r");  // E, then N: the System Selection again
    terminal.type_text("e\r").type_text("y\r");
    EXPECT_EQ(run(), Outcome::link_lost);
    EXPECT_TRUE(terminal.showed(8, "Which System do you select? (M/S/E) ==> [ ]"));
    EXPECT_TRUE(terminal.showed(24, "Enter Y(Yes) or N(No) , and hit ENTER key"));
    EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
    EXPECT_EQ(text_at(screen, 55, 1, 24), "       Off-line         ");
    EXPECT_EQ(link.state(), LinkState::off_line);
    EXPECT_EQ(link.active.reply_timeout, timeout);
    EXPECT_TRUE(pbx_received("SA"));
    EXPECT_FALSE(line.tool_open());
}

TEST_F(TestModeTest, ThePbxHasFiftySecondsMoreForEveryAnswerWhileTheModeLasts) {
    connect();
    // A direct line at 9600 baud waits 5 seconds for a reply; the PBX takes 30.
    settings.faults.reply_delay = 30s;
    enter_unit();
    EXPECT_EQ(run(), Outcome::keys_ran_out);
    EXPECT_EQ(trimmed_row(screen, 1).substr(0, 9), "Test Menu");
    EXPECT_EQ(configuration_row(screen, 0), "BAC1 CO1");
}

TEST_F(TestModeTest, ARefusedEndOfTheBinaryModeAsksAgain) {
    connect();
    // The PBX answers no packet at all: the type 11 packet is not accepted.
    settings.faults.stall_after = 0;
    terminal.type_text("y\r").type_text("n\r");
    EXPECT_EQ(run(), Outcome::declined);
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
    EXPECT_FALSE(pbx_received("DAG"));
    EXPECT_EQ(link.state(), LinkState::rs232c);
}

TEST_F(TestModeTest, TheScanNamesExpansionCardsBySlotOrder) {
    sim::CardInstallation cards = sim::default_installation();
    auto& slots = cards.units[0].slots;
    slots[3] = sim::Card::Ext;  // EXP1
    slots[4] = sim::Card::Co2;  // EXP2
    slots[5] = sim::Card::Ext;  // EXP3
    slots[sim::kDphSlot] = sim::Card::None;
    connect(cards);
    enter_unit();
    EXPECT_EQ(run(), Outcome::keys_ran_out);
    const char* expected[] = {"BAC1 CO1",  "BAC2 EXT1", "BAC3 EXT2", "EXP1 EXT3", "EXP2 CO2",
                              "EXP3 EXT4", "OP1 DISA",  "OP2 RMT",   "OP3 ----",  "OP4 SIC"};
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(configuration_row(screen, slot), expected[slot]) << "slot " << slot;
    EXPECT_EQ(text_at(screen, 65, 4, 13), "Configuration");
    EXPECT_EQ(text_at(screen, 40, 1, 8), "(Master)");
}

TEST_F(TestModeTest, TheSlaveIsSelectedWithF5AndScannedAfresh) {
    connect();
    enter_unit();
    terminal.type(KEY_F8);
    enter_unit('s');
    EXPECT_EQ(run(), Outcome::keys_ran_out);
    EXPECT_TRUE(pbx_received("F5 0"));
    EXPECT_EQ(text_at(screen, 40, 1, 8), "(Slave )");
    EXPECT_EQ(configuration_row(screen, 3), "EXP1 ----");
    EXPECT_EQ(configuration_row(screen, 6), "OP1 ----");
    EXPECT_EQ(configuration_row(screen, 2), "BAC3 EXT2");
}

TEST_F(TestModeTest, ASlaveThatIsNotThereIsACommunicationError) {
    pbx = sim::Pbx{
        sim::Units::Master, sim::factory_image(), {93, 10, 4, 1, 4, 22, 0, 1}, clock.now()};
    connect();
    enter_unit('s');
    EXPECT_EQ(run(), Outcome::keys_ran_out);
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
    EXPECT_EQ(trimmed_row(screen, 1).substr(0, 16), "System Selection");
}

TEST_F(TestModeTest, ThroughTheModemTheCircuitOfTheCallIsKnown) {
    sim::CardInstallation cards = sim::default_installation();
    cards.modem_circuit = sim::ModemCircuit{3, 2};  // "S=31"
    dial(cards);
    enter_unit();
    terminal.type_text("5\r").type_text("2\r");  // the RMT test on the unit of the call
    EXPECT_EQ(run(), Outcome::keys_ran_out);
    EXPECT_TRUE(terminal.showed(24, "Cannot Test"));
    EXPECT_FALSE(pbx_received("M8"));
}

// A PBX that leaves its programming mode but answers the diagnostic mode's first commands
// wrongly: it may be in either mode now, so the link is given up.
class SwitchFailureTest : public LinkTest {
  protected:
    SwitchFailureTest() {
        peer.binary = true;
        peer.on_packet = [](ScriptedPeer& p, const packet::Bytes& request) {
            p.send(packet::accepted_reply(request[1]));
            p.binary = false;
        };
    }
    Outcome run() {
        go_on_line();
        try {
            test_entry(TestModeContext{console, forms, link, scratch});
        } catch (const LinkLost&) {
            return Outcome::link_lost;
        }
        return Outcome::declined;
    }
    ScriptedPeer peer{line};
    FormState forms;
    std::array<char, 256> scratch{};
};

TEST_F(SwitchFailureTest, ADagOrAnF6NotAnsweredAsExpectedGivesUpTheLink) {
    for (const char* f6 : {"OK 0", "ER"}) {
        for (const char* dag : {"DIAG Mode Start", "ER"}) {
            if (std::string_view(f6) == "OK 0" && std::string_view(dag) == "DIAG Mode Start")
                continue;  // that one works
            peer.on_line = [&](ScriptedPeer& p, const std::string& text) {
                p.say(text == "DAG" ? dag : f6);
            };
            terminal.type_text("y\r");
            EXPECT_EQ(run(), Outcome::link_lost) << dag << " / " << f6;
            EXPECT_TRUE(terminal.showed(24, "Communication error"));
            EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
            EXPECT_EQ(link.state(), LinkState::off_line);
            peer.binary = true;
        }
    }
}

}  // namespace
}  // namespace e7700::testing
