// SPDX-License-Identifier: MIT
// The text login and the text commands, as the tool drives them.
#include <gtest/gtest.h>

#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

// Drives the text dialogue from the first empty line to binary mode and back, and checks each
// answer. An empty line brings banner and prompt, the password opens the text commands, PRG
// switches to binary packets, and a type 11 packet followed by BYE leads back to the start. Only
// one terminal can be logged in at a time, so several tests put two lines on the same PBX.
TEST(Login, AcceptedWithEitherLineEnding) {
    for (const LineEnd end : {LineEnd::CrLf, LineEnd::Cr}) {
        SimPbx sim;
        auto settings = default_settings();
        settings.line_end = end;
        SimLine client(sim, settings);
        ASSERT_TRUE(client.login_to_binary()) << "line end " << static_cast<int>(end);
        // The PBX ends its own lines as told.
        client.send(packet::clock_read_request());
        EXPECT_TRUE(client.read_packet().has_value());
    }
}

TEST(Login, RepliesEndWithTheChosenLineEnding) {
    SimPbx sim;
    auto settings = default_settings();
    settings.line_end = LineEnd::Cr;
    SimLine client(sim, settings);
    client.send("\r");
    client.run_for(1s);
    // The whole buffer is compared, not single lines, so a stray LF after either CR would show up.
    EXPECT_EQ(client.pending(), std::string(kBanner) + "\r" + std::string(kPasswordPrompt) + "\r");
}

TEST(Login, NothingIsSentUntilAsked) {
    SimPbx sim;
    SimLine client(sim);
    client.run_for(30s);
    EXPECT_TRUE(client.pending().empty());
}

TEST(Login, WrongPasswordGetsBannerAndPromptAgain) {
    SimPbx sim;
    SimLine client(sim);
    client.send_line("");
    ASSERT_EQ(client.read_line(), std::string(kBanner));
    ASSERT_EQ(client.read_line(), std::string(kPasswordPrompt));
    // The long entry must count as one wrong password. If the PBX cut it into pieces, additional
    // greetings would arrive and the reads that follow would be out of step.
    const std::string wrongs[] = {"0000", "", "47111", std::string(10'000, '4')};
    for (const auto& wrong : wrongs) {
        client.send_line(wrong);
        EXPECT_EQ(client.read_line(), std::string(kBanner));
        EXPECT_EQ(client.read_line(), std::string(kPasswordPrompt));
    }
    // Four failures in a row do not lock the terminal: the right password is still taken at the
    // next prompt.
    client.send_line(kTestPassword);
    EXPECT_EQ(client.read_line(), std::string(kLoginAccepted));
}

TEST(Login, SecondTerminalIsTurnedAwayWhileOneIsLoggedIn) {
    SimPbx sim;
    SimLine first(sim, default_settings(), 1);
    SimLine second(sim, default_settings(), 2);
    ASSERT_TRUE(first.login_to_binary());

    second.send_line("");
    ASSERT_EQ(second.read_line(), std::string(kBanner));
    ASSERT_EQ(second.read_line(), std::string(kPasswordPrompt));
    // The password is right; the refusal comes only from the other terminal's login.
    second.send_line(kTestPassword);
    EXPECT_EQ(second.read_line(), std::string(kAnotherTerminal));

    // Once the first logs out, the second gets in.
    ASSERT_EQ(first.exchange(packet::end_binary_mode_request()), packet::accepted_reply(11));
    // BYE is a text command, so binary mode has to be ended first. The type 11 packet alone does
    // not log the terminal out.
    first.send_line("BYE");
    ASSERT_EQ(first.read_line(), "OK");
    EXPECT_TRUE(second.login_to_binary());
}

TEST(Login, ATerminalThatVanishesIsLoggedOut) {
    SimPbx sim;
    auto first = std::make_unique<SimLine>(sim, default_settings(), 1);
    ASSERT_TRUE(first->login_to_binary());
    // No BYE is sent here. Losing the line must free the login by itself, or the second terminal
    // would be locked out for good.
    first->line->hang_up(sim.clock.now());
    SimLine second(sim, default_settings(), 2);
    EXPECT_TRUE(second.login_to_binary());
}

TEST(Login, LogoutAfterTypeElevenReturnsToTheGreeting) {
    SimPbx sim;
    SimLine client(sim);
    ASSERT_TRUE(client.login_to_binary());
    // The examples of the protocol: type 11 is 02 0B 0D, its acceptance 03 0B 00 0E.
    const packet::Bytes request = {0x02, 0x0B, 0x0D};
    EXPECT_EQ(client.exchange(request), (packet::Bytes{0x03, 0x0B, 0x00, 0x0E}));
    client.send_line("BYE");
    EXPECT_EQ(client.read_line(), "OK");
    // Back at the greeting: an empty line brings the banner.
    EXPECT_TRUE(client.login_to_binary());
}

TEST(Login, TextCommandsOutsideTheTableAreRefused) {
    SimPbx sim;
    SimLine client(sim);
    // The login is done step by step because login_to_binary would go on to PRG and leave the text
    // commands behind.
    client.send_line("");
    client.read_line();
    client.read_line();
    client.send_line(kTestPassword);
    ASSERT_EQ(client.read_line(), std::string(kLoginAccepted));
    // After the login an empty line is a wrong command and no longer a request for the greeting.
    // PRGX shows that a command must match as a whole: it does not switch to binary mode.
    for (const char* command : {"DAGX", "XYZ", "", "PRGX"}) {
        client.send_line(command);
        EXPECT_EQ(client.read_line(), "ER") << command;
    }
    client.send_line(std::string(10'000, 'P'));
    EXPECT_EQ(client.read_line(), "ER");
    client.send_line("ecs of");  // typed by hand
    EXPECT_EQ(client.read_line(), "OK");
    // The length is given because the string would otherwise end before the NUL: six characters,
    // CR and NUL make 8. The NUL must not stick to the front of the next command.
    client.send(std::string("ECS OF\r\0", 8));  // a terminal's CR NUL
    EXPECT_EQ(client.read_line(), "OK");
    client.send("EC\x13S OF\x11\r");  // flow control amid the text
    EXPECT_EQ(client.read_line(), "OK");
    client.send("ECS OF\n");  // a bare LF ends a line too
    EXPECT_EQ(client.read_line(), "OK");
    // Each line has had exactly one answer. A second "ER" for the overlong line, or one for an LF
    // after its CR, would still be waiting here.
    EXPECT_TRUE(client.pending().empty());
}

TEST(Login, NoiseLineComesBeforeEveryGreetingButNotBeforeARefusal) {
    SimPbx sim;
    auto settings = default_settings();
    settings.faults.noise_before_banner = true;
    SimLine client(sim, settings);
    client.send_line("");
    EXPECT_EQ(client.read_line(), std::string(kNoiseLine));
    EXPECT_EQ(client.read_line(), std::string(kBanner));
    EXPECT_EQ(client.read_line(), std::string(kPasswordPrompt));
    // A wrong password repeats banner and prompt without the noise line, so a reader must cope
    // with the greeting in both forms.
    client.send_line("bad");
    EXPECT_EQ(client.read_line(), std::string(kBanner));
    EXPECT_EQ(client.read_line(), std::string(kPasswordPrompt));
}

TEST(Login, ThePasswordNeverReachesTheTrace) {
    SimPbx sim;
    SimLine client(sim);
    ASSERT_TRUE(client.login_to_binary());
    client.send_line("");  // binary mode: this is not a line
    for (const auto& e : sim.trace.events) {
        EXPECT_EQ(to_json_line(e).find(kTestPassword), std::string::npos) << to_json_line(e);
    }
    const auto password_events =
        std::count_if(sim.trace.events.begin(), sim.trace.events.end(),
                      [](const TraceEvent& e) { return e.kind == "password"; });
    // The entry is recorded as an event without its text, so the trace still shows that a password
    // was given.
    EXPECT_EQ(password_events, 1);
}

TEST(Login, LineFeedAfterPrgIsNotTakenForAPacket) {
    SimPbx sim;
    SimLine client(sim);  // CR LF
    ASSERT_TRUE(client.login_to_binary());
    // A clock write starts with 0x0A, the byte an LF is.
    const auto reply = client.exchange(packet::clock_write_request({99, 12, 31, 5, 11, 59, 0, 1}));
    // The length byte of this packet is 0x0A: type, eight values and checksum. The PBX must drop
    // the LF that ends "PRG" yet keep this one. Taking the first as a length or dropping both
    // would spoil the packet, and no acceptance would come.
    ASSERT_TRUE(reply);
    EXPECT_EQ(packet::check_reply(*reply).outcome, packet::ReplyOutcome::Accepted);
}

}  // namespace
}  // namespace e7700::sim::testing
