// SPDX-License-Identifier: MIT
// The Hayes modem in front of the PBX, driven as the tool's modem routines drive it.
#include <gtest/gtest.h>

#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

SessionSettings modem_settings(DialOutcome outcome = DialOutcome::Connect) {
    auto s = default_settings();
    s.modem.enabled = true;
    s.modem.outcome = outcome;
    return s;
}

// Sends an AT command with CR and reads result lines until one that is not empty and not
// the echo.
std::optional<std::string> command(SimLine& modem, std::string_view text, Nanos budget = 5s) {
    modem.send(std::string(text) + "\r");
    for (;;) {
        auto line = modem.read_line(budget);
        if (!line || (!line->empty() && *line != text)) return line;
    }
}

// The next result line that is not empty (results come as CR LF, text, CR LF).
std::optional<std::string> result(SimLine& modem, Nanos budget = 5s) {
    for (;;) {
        auto line = modem.read_line(budget);
        if (!line || !line->empty()) return line;
    }
}

void initialise(SimLine& modem) {
    for (const char* c : {"ATZ", "ATE0V1X0S10=30S12=50", "AT\\N0", "AT&C1", "ATS4=10", "ATB0"})
        ASSERT_EQ(command(modem, c), "OK") << c;
}

TEST(Modem, DialConnectsAndThePbxGreetsUnasked) {
    SimPbx sim;
    SimLine modem(sim, modem_settings());
    initialise(modem);
    modem.send("ATDT,123\r");
    modem.run_for(2s);
    EXPECT_EQ(modem.pending(), "");  // the call is not decided yet
    EXPECT_EQ(result(modem), "CONNECT 1200");
    // The tool flushes after CONNECT and waits; the banner comes later, unasked.
    modem.pending().clear();
    EXPECT_EQ(modem.read_line(), std::string(kBanner));
    EXPECT_EQ(modem.read_line(), std::string(kPasswordPrompt));
    modem.send_line(kTestPassword);
    EXPECT_EQ(modem.read_line(), std::string(kLoginAccepted));
    modem.send_line("PRG");
    EXPECT_EQ(modem.read_line(), "OK");
    EXPECT_TRUE(modem.exchange(packet::clock_read_request()));
}

TEST(Modem, EscapeWithGuardTimeThenHangUp) {
    SimPbx sim;
    SimLine modem(sim, modem_settings());
    initialise(modem);
    ASSERT_EQ(command(modem, "ATDT5551234", 10s), "CONNECT 1200");
    modem.run_for(2s);
    modem.pending().clear();
    ASSERT_NE(modem.line->session(), nullptr);
    // As the tool escapes: silence, "+++", silence, "ATH0".
    modem.run_for(2s);
    modem.send("+++");
    EXPECT_FALSE(modem.read_line(900ms));
    EXPECT_EQ(result(modem), "OK");
    EXPECT_EQ(command(modem, "ATH0"), "OK");
    EXPECT_EQ(modem.line->session(), nullptr);
    EXPECT_EQ(modem.line->ended_sessions(), 1);
    // A new call greets afresh.
    EXPECT_EQ(command(modem, "ATD", 10s), "CONNECT 1200");
    EXPECT_EQ(modem.read_line(), std::string(kBanner));
}

TEST(Modem, PlusSignsWithoutGuardTimeAreData) {
    SimPbx sim;
    SimLine modem(sim, modem_settings());
    ASSERT_EQ(command(modem, "ATD1", 10s), "CONNECT 1200");
    modem.run_for(3s);
    modem.pending().clear();
    modem.send("a+++\r");  // a (wrong) password for the PBX: it greets again
    EXPECT_EQ(modem.read_line(), std::string(kBanner));
    EXPECT_EQ(modem.read_line(), std::string(kPasswordPrompt));
    modem.run_for(2s);
    modem.send("+++x\r");  // broken by a character within the guard time
    EXPECT_EQ(modem.read_line(), std::string(kBanner));
    EXPECT_EQ(modem.read_line(), std::string(kPasswordPrompt));
    EXPECT_EQ(modem.line->modem()->state(), HayesModem::State::Online);
}

TEST(Modem, OnlineAgainAfterEscape) {
    SimPbx sim;
    SimLine modem(sim, modem_settings());
    ASSERT_EQ(command(modem, "ATD1", 10s), "CONNECT 1200");
    modem.run_for(3s);
    modem.pending().clear();
    modem.send("+++");
    ASSERT_EQ(result(modem, 3s), "OK");
    EXPECT_EQ(command(modem, "ATO"), "OK");
    modem.send_line("");
    EXPECT_EQ(modem.read_line(), std::string(kBanner));
    EXPECT_EQ(modem.line->modem()->state(), HayesModem::State::Online);
}

TEST(Modem, BusyAndNoAnswer) {
    for (const auto& [outcome, text] :
         {std::pair{DialOutcome::Busy, "BUSY"}, std::pair{DialOutcome::NoAnswer, "NO ANSWER"}}) {
        SimPbx sim;
        SimLine modem(sim, modem_settings(outcome));
        EXPECT_EQ(command(modem, "ATDT123", 10s), text);
        EXPECT_EQ(modem.line->session(), nullptr);
        EXPECT_EQ(command(modem, "AT"), "OK");  // back in command state
    }
}

TEST(Modem, NoCarrierWhenThePbxDropsTheCall) {
    SimPbx sim;
    auto settings = modem_settings();
    settings.faults.close_after = 1;
    SimLine modem(sim, settings);
    ASSERT_EQ(command(modem, "ATDT123", 10s), "CONNECT 1200");
    ASSERT_EQ(modem.read_line(), std::string(kBanner));
    modem.read_line();
    modem.send_line(kTestPassword);
    modem.read_line();
    modem.send_line("PRG");
    ASSERT_EQ(modem.read_line(), "OK");
    ASSERT_TRUE(modem.exchange(packet::clock_read_request()));
    EXPECT_EQ(result(modem), "NO CARRIER");
    EXPECT_FALSE(modem.line->closed());  // the line to the modem stays
    EXPECT_EQ(command(modem, "AT"), "OK");
}

TEST(Modem, ErrorsEchoNumericResultsAndInterruptedDial) {
    SimPbx sim;
    SimLine modem(sim, modem_settings());
    modem.send("AT\r");
    modem.run_for(1s);
    EXPECT_EQ(modem.pending(), "AT\r\r\nOK\r\n");  // echo on after reset
    modem.pending().clear();
    EXPECT_EQ(command(modem, "ATK"), "ERROR");
    EXPECT_EQ(command(modem, "ATS99=1"), "ERROR");
    EXPECT_EQ(command(modem, "ATS12=256"), "ERROR");
    EXPECT_EQ(command(modem, "AT" + std::string(300, 'E')), "ERROR");
    EXPECT_EQ(command(modem, "hello"), std::nullopt);  // not a command: ignored
    EXPECT_EQ(command(modem, "ATE0V0"), "0");          // the new form applies to its own result
    modem.send("AT\r");
    modem.run_for(1s);
    EXPECT_EQ(modem.pending(), "0\r");
    modem.pending().clear();
    modem.send("ATV1S4=0\r");  // no line feeds after S4 changes
    modem.run_for(1s);
    EXPECT_EQ(modem.pending(), "\rOK\r");
    modem.pending().clear();
    modem.send("ATD123\r");
    modem.run_for(1s);
    modem.send("x");
    modem.run_for(10s);
    EXPECT_EQ(modem.pending(), "\rNO CARRIER\r");
    EXPECT_EQ(modem.line->session(), nullptr);
}

}  // namespace
}  // namespace e7700::sim::testing
