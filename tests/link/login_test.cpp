// SPDX-License-Identifier: MIT
// The login dialogue and the connect sequences against a scripted PBX.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "link/connection.h"
#include "link/line.h"
#include "link_fixture.h"
#include "scripted_peer.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

// Runs the login, the connect and the logout against a PBX played by a ScriptedPeer at the far end
// of the loopback line, then checks the result, the lines and packets the peer received, the
// failure text and whether the port is open. A test calls script() before it connects; without
// that call the peer stays silent. Tests that need one odd answer wrap peer.on_line after
// script(), so the rest of the dialogue still works. The random test replaces the handler
// altogether.
class LoginTest : public LinkTest {
  protected:
    void script(PbxScript s = {}) { script_pbx(peer, std::move(s)); }
    // Counts whole lines equal to `text`, not lines that contain it. sent("") therefore counts the
    // empty lines that ask for the greeting, which shows how many attempts asked for it.
    int sent(std::string_view text) const {
        return static_cast<int>(std::count(peer.lines().begin(), peer.lines().end(), text));
    }
    ScriptedPeer peer{line};
};

TEST_F(LoginTest, DirectLoginEntersTheBinaryModeAndTakesTheId) {
    script();
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::connected);
    const std::vector<std::string> expected = {"", "1234", "ECS OF", "PRG"};
    EXPECT_EQ(peer.lines(), expected);
    EXPECT_EQ(link.active.pbx_id, "ZR-LM7700");
    // open_line turns XON/XOFF on for the text dialogue. It must be off once binary packets flow,
    // or a data byte equal to XON or XOFF would be taken as flow control.
    EXPECT_FALSE(line.xon_xoff());
    EXPECT_TRUE(line.tool_open());
}

TEST_F(LoginTest, NoiseBeforeTheBannerIsSkippedOnADirectLine) {
    PbxScript s;
    s.noise_lines_before_banner = 2;
    script(s);
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::connected);
    // One request is enough: the two noise lines are skipped within the first attempt and do not
    // cost a second one.
    EXPECT_EQ(sent(""), 1);
}

TEST_F(LoginTest, ThroughAModemNoiseFailsTheUnaskedGreetingAndTheSecondAttemptAsks) {
    PbxScript s;
    s.noise_lines_before_banner = 1;
    s.greet_unasked_at = 1s;
    script(s);
    // login() is called directly here and works on a port that is already open, whereas
    // connect_direct opens it itself.
    ports.at(0)->open({});
    EXPECT_EQ(login(link, 0, NlMode::cr_lf, 20, "1234", true), ConnectResult::connected);
    EXPECT_EQ(sent(""), 1);  // asked for the greeting once, on the second attempt
}

TEST_F(LoginTest, PasswordRefusedThreeTimesClosesThePort) {
    script();
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "9999"), ConnectResult::password_refused);
    // The refused password is sent again in each of three attempts before the login gives up and
    // closes the port.
    EXPECT_EQ(sent("9999"), 3);
    EXPECT_FALSE(line.tool_open());
    EXPECT_EQ(connect_error_code(ConnectResult::password_refused), ErrorCode::illegal_password);
}

TEST_F(LoginTest, AnotherTerminalEndsTheLoginAtOnce) {
    PbxScript s;
    s.another_terminal = true;
    script(s);
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::another_terminal);
    // Unlike a refused password, this answer is final, so the password goes out only once.
    EXPECT_EQ(sent("1234"), 1);
    EXPECT_FALSE(line.tool_open());
}

TEST_F(LoginTest, F8AbortsTheLogin) {
    script();
    // The key is due at time zero, so it is already waiting when the login starts.
    terminal.type_at(KEY_F8, 0ns);
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::user_aborted);
    EXPECT_FALSE(line.tool_open());
}

TEST_F(LoginTest, SilentPbxGivesNoProperAnswerWithinTheTimeOuts) {
    const Nanos start = clock.now();
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::no_proper_answer);
    EXPECT_EQ(sent(""), 3);
    // Three attempts of 10 s each, with 2 s to spare, give a limit of 32 s on the virtual clock.
    EXPECT_LE(clock.now() - start, 3 * 10s + 2s);
    EXPECT_EQ(link.failure(), "no reply from the PBX within 10 s");
}

// A line that goes dead during the login (a terminal server's connection closed) ends it
// after the attempt under way instead of trying twice more on it.
TEST_F(LoginTest, ALineThatGoesDeadEndsTheLoginAfterTheAttemptUnderWay) {
    // Two seconds falls inside the first attempt's wait of 10 s, so the line dies while a reply is
    // still awaited.
    peer.at(2s, [](LoopbackLine& l) { l.hang_up(); });
    const Nanos start = clock.now();
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::no_proper_answer);
    EXPECT_EQ(sent(""), 1);
    // 12 s covers one attempt, where the silent but living line above is allowed 32 s. The result
    // code is the same in both cases; only the failure text tells them apart.
    EXPECT_LE(clock.now() - start, 10s + 2s);
    EXPECT_EQ(link.failure(), "the line went dead: no DSR, or the connection closed");
    EXPECT_FALSE(line.tool_open());
}

TEST_F(LoginTest, ModeCommandNotAnsweredOkEndsAtOnce) {
    script();
    // The capture keeps the handler installed by script(), so the greeting and the password are
    // answered as usual and only PRG gets the error. script() has to run first, or there would be
    // nothing to pass the other lines on to.
    peer.on_line = [inner = peer.on_line](ScriptedPeer& p, const std::string& text) {
        if (text == "PRG")
            p.say("ER 01");
        else
            inner(p, text);
    };
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::no_proper_answer);
    EXPECT_EQ(sent("PRG"), 1);
    // Neither PRG nor the whole login is tried again after the refusal.
    EXPECT_EQ(sent(""), 1);
    EXPECT_EQ(link.failure(), "no \"OK\" from the PBX to PRG");
}

TEST_F(LoginTest, AnUnexpectedAnswerIsToldAsTheScreenWouldShowIt) {
    script();
    peer.on_line = [inner = peer.on_line](ScriptedPeer& p, const std::string& text) {
        if (text == "1234")
            p.say("\x1b[2J\x07\x82");
        else
            inner(p, text);
    };
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::no_proper_answer);
    // The control bytes 1B and 07 and the byte 82 appear as their code page 437 characters, so a
    // reply with an escape sequence cannot act on the terminal when the text is printed.
    EXPECT_EQ(link.failure(), "unexpected reply from the PBX: \"←[2J•é\"");
}

TEST_F(LoginTest, CrLineEndWorksWithAPbxThatEndsLinesWithCr) {
    PbxScript s;
    s.line_end = "\r";
    script(s);
    EXPECT_EQ(connect_direct(link, 0, {}, NlMode::cr, "1234"), ConnectResult::connected);
}

TEST_F(LoginTest, LogoutLeavesTheBinaryModeAndSaysBye) {
    script();
    ASSERT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::connected);
    link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
    EXPECT_EQ(release_direct(link, 0, NlMode::cr_lf), 0);
    ASSERT_EQ(peer.packets().size(), 1u);
    // The trace test below shows these same bytes named "end binary mode". They come first because
    // BYE is a text line again.
    EXPECT_EQ(peer.packets()[0], (packet::Bytes{0x02, 0x0B, 0x0D}));
    EXPECT_EQ(peer.lines().back(), "BYE");
    EXPECT_FALSE(line.tool_open());
}

TEST_F(LoginTest, FailedLogoutLeavesThePortOpen) {
    PbxScript s;
    s.actions = {PacketAction::silence_from_here};
    script(s);
    ASSERT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "1234"), ConnectResult::connected);
    link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
    EXPECT_EQ(release_direct(link, 0, NlMode::cr_lf), -1);
    EXPECT_EQ(peer.packets().size(), 9u);  // three logouts of three attempts each
    // A failed logout keeps the port open, whereas the failed logins above close it.
    EXPECT_TRUE(line.tool_open());
    // The next open of the same port copes with it being open.
    EXPECT_GE(open_line(link, 0, {}), 0);
}

TEST_F(LoginTest, TraceHasEveryLineAndPacketButNeverThePassword) {
    const auto path = dir.path() / "trace.txt";
    // The trace has to be in place before the connect, or the login lines would be missing from
    // it.
    link.trace = Trace::to_file(path, clock);
    PbxScript s;
    s.password = "4711";
    script(s);
    ASSERT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "4711"), ConnectResult::connected);
    link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
    release_direct(link, 0, NlMode::cr_lf);
    // The trace is still attached to the link while the file is read, so its entries must already
    // have reached the file by now.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string t = text.str();
    EXPECT_NE(t.find("COM1 > \"ECS OF\""), std::string::npos) << t;
    EXPECT_NE(t.find("COM1 < \"EIA Mode Start\""), std::string::npos);
    EXPECT_NE(t.find("> [02 0B 0D] end binary mode"), std::string::npos);
    EXPECT_NE(t.find("< [03 0B 00 0E]"), std::string::npos);
    EXPECT_NE(t.find("(password, not traced)"), std::string::npos);
    EXPECT_EQ(t.find("4711"), std::string::npos);
}

}  // namespace
}  // namespace e7700::testing

namespace e7700::testing {
namespace {

TEST_F(LoginTest, RandomAnswersNeverOverrunOrHang) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(7701);
    peer.on_line = [&rng](ScriptedPeer& p, const std::string&) {
        const int lines = static_cast<int>(rng() % 4);
        for (int i = 0; i < lines; ++i) {
            std::string junk(rng() % 1500, ' ');
            // About two thirds of the characters are printable ASCII, 0x20 to 0x7E. The rest can
            // be any byte, line ends and flow-control codes included.
            for (auto& c : junk) c = static_cast<char>(rng() % 3 ? 0x20 + rng() % 95 : rng() % 256);
            if (rng() % 2) junk = std::string(kBanner) + junk;  // a banner with a long tail
            // With the banner in about half of the answers and the password prompt in about a
            // quarter, some rounds get past the first step and reach the later ones.
            if (rng() % 4 == 0) junk = "Enter Password" + junk;
            p.say(junk, std::chrono::milliseconds(rng() % 3000));
        }
    };
    for (int round = 0; round < 40; ++round) {
        const Nanos start = clock.now();
        const ConnectResult r = connect_direct(link, 0, {}, NlMode::cr_lf, "1234");
        EXPECT_TRUE(r == ConnectResult::no_proper_answer || r == ConnectResult::password_refused ||
                    r == ConnectResult::connected)
            << static_cast<int>(r);
        // Up to 1499 characters of junk can follow the banner, and the stored id must still keep
        // to its length.
        EXPECT_LE(link.active.pbx_id.size(), kPbxIdLength);
        // Three attempts of at most six line reads of at most ten seconds each.
        EXPECT_LE(clock.now() - start, 3 * 6 * 10s + 5s);
        // A round that ends as connected leaves the port open, so it is closed here to let the
        // next round start alike.
        close_line(link, 0);
    }
}

}  // namespace
}  // namespace e7700::testing
