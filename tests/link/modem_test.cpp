// SPDX-License-Identifier: MIT
// The Hayes dialogue against a scripted modem.
#include "link/modem.h"

#include <gtest/gtest.h>

#include <map>

#include "link/line.h"
#include "link_fixture.h"
#include "scripted_peer.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

// Plays the modem from a table of answers. A test names the result line for chosen commands, calls
// a modem function on the link, then checks the logged command lines, the time spent on the test
// clock and the failure text left in the link. The constructor connects the table to the peer and
// opens the line, so the tests start with port 0 open.
class ModemTest : public LinkTest {
  protected:
    ModemTest() {
        peer.line_end = "\r\n";
        // The table is read when a command arrives, so a test may change an answer between two
        // calls. A command with no entry gets OK.
        peer.on_line = [this](ScriptedPeer& p, const std::string& command) {
            auto it = answers.find(command);
            const std::string answer = it == answers.end() ? "OK" : it->second;
            if (answer.empty()) return;  // silence
            // The peer adds its line end to the empty text, which gives the leading CR LF. Both
            // texts get the same due time, so the delay is not doubled.
            p.say("", 10ms);             // result codes come as CR LF, text, CR LF
            p.say(answer, 10ms);
        };
        open_line(link, 0, {1200, Parity::none, 1, 8});
    }
    // Counts exact matches over the whole test, so commands from successive calls add up.
    int count(std::string_view command) const {
        return static_cast<int>(std::count(peer.lines().begin(), peer.lines().end(), command));
    }

    ScriptedPeer peer{line};
    // Keyed by the command as received without its CR; trailing blanks are part of the key.
    std::map<std::string, std::string> answers;
};

TEST_F(ModemTest, InitSendsTheSequenceAndToleratesErrorsWhereTheyDoNotMatter) {
    answers["AT\\N0"] = "ERROR";
    answers["AT&C1"] = "ERROR";
    // Bell 212A selects ATB1 and plain CR selects ATS4=0. The init text goes out with its trailing
    // blanks.
    EXPECT_TRUE(modem_init(link, 0, ModemInterface::bell_212a, NlMode::cr, "AT&K0        "));
    const std::vector<std::string> expected = {
        "ATZ", "ATE0V1X0S10=30S12=50", "AT\\N0", "AT&C1", "ATS4=0", "ATB1", "AT&K0        "};
    EXPECT_EQ(peer.lines(), expected);
    EXPECT_TRUE(link.hayes_wait_mode);
}

TEST_F(ModemTest, ErrorToTheStandardEndsAtOnceAndBlankInitTextSendsNothing) {
    answers["ATB0"] = "ERROR";
    EXPECT_FALSE(modem_init(link, 0, ModemInterface::ccitt_v22, NlMode::cr_lf, ""));
    // ERROR is a definite answer, so neither the sequence nor its ATZ is repeated.
    EXPECT_EQ(count("ATZ"), 1);
    EXPECT_EQ(link.failure(), "no \"OK\" from the modem to ATB0");
    answers.erase("ATB0");
    EXPECT_TRUE(
        modem_init(link, 0, ModemInterface::ccitt_v21, NlMode::cr_lf, std::string(30, ' ')));
    EXPECT_EQ(peer.lines().back(), "ATB0");
    // One from each call: the failed one had already passed ATS4 when it stopped at ATB0.
    EXPECT_EQ(count("ATS4=10"), 2);
}

TEST_F(ModemTest, SilentModemFailsAfterThreeAttemptsOfNinetyTicks) {
    answers["ATZ"] = "";
    const Nanos start = clock.now();
    EXPECT_FALSE(modem_init(link, 0, ModemInterface::bell_103, NlMode::cr_lf, ""));
    EXPECT_EQ(count("ATZ"), 3);
    // Three attempts make 270 ticks; the bounds leave one tick of slack per attempt on either
    // side.
    EXPECT_LE(clock.now() - start, tick_duration(3 * 90 + 3));
    EXPECT_GE(clock.now() - start, tick_duration(3 * 89));
    EXPECT_EQ(link.failure(), "no \"OK\" from the modem to ATZ");
}

TEST_F(ModemTest, F8EndsTheWaitForOk) {
    answers["ATZ"] = "";
    // The key comes while the first ATZ is still waiting for its answer.
    terminal.type_at(KEY_F8, clock.now() + 1s);
    const Nanos start = clock.now();
    EXPECT_FALSE(modem_init(link, 0, ModemInterface::bell_103, NlMode::cr_lf, ""));
    EXPECT_LT(clock.now() - start, 3 * tick_duration(90));
}

TEST_F(ModemTest, DialCommandsByModeAndBlankNumber) {
    EXPECT_TRUE(modem_dial(link, 0, DialMode::tone, "0,123#   "));
    EXPECT_TRUE(modem_dial(link, 0, DialMode::pulse, "5"));
    EXPECT_TRUE(modem_dial(link, 0, DialMode::plain, "7"));
    // A number of blanks only drops the tone letter as well and leaves a bare ATD.
    EXPECT_TRUE(modem_dial(link, 0, DialMode::tone, "     "));
    get_byte(link, 0);
    const std::vector<std::string> expected = {"ATDT0,123#   ", "ATDP5", "ATD7", "ATD"};
    EXPECT_EQ(peer.lines(), expected);
}

TEST_F(ModemTest, WaitConnectJudgesResultLinesByTheirStart) {
    // The empty lines and RING are passed over, and the speed after CONNECT does not spoil the
    // match.
    line.send_text("\r\nRING\r\n\r\nCONNECT 1200\r\n", clock.now() + 5s);
    EXPECT_TRUE(modem_wait_connect(link, 0, 30));
    const Nanos start = clock.now();
    line.send_text("RING\r\n", start + 2s);
    line.send_text("BUSY\r\n", start + 6s);
    EXPECT_FALSE(modem_wait_connect(link, 0, 30));
    EXPECT_EQ(clock.now() - start, 6s);  // ended at BUSY, not at the time-out
    EXPECT_EQ(link.failure(), "the modem answered BUSY");
    for (const char* result : {"NO ANSWER", "NO CARRIER", "NO DIALTONE"}) {
        line.send_text(std::string(result) + "\r\n", clock.now() + 1s);
        EXPECT_FALSE(modem_wait_connect(link, 0, 30));
        EXPECT_EQ(link.failure(), "the modem answered " + std::string(result));
    }
}

TEST_F(ModemTest, WaitConnectGivesUpAfterItsSecondsOrOnF8) {
    Nanos start = clock.now();
    EXPECT_FALSE(modem_wait_connect(link, 0, 30));
    // The 30 seconds are counted as 540 ticks, 18 to the second, with at most one tick over.
    EXPECT_GE(clock.now() - start, tick_duration(540));
    EXPECT_LE(clock.now() - start, tick_duration(541));
    EXPECT_EQ(link.failure(), "no CONNECT from the modem within 30 s");
    terminal.type_at(KEY_F8, clock.now() + 3s);
    start = clock.now();
    EXPECT_FALSE(modem_wait_connect(link, 0, 30));
    EXPECT_LT(clock.now() - start, 4s);
}

TEST_F(ModemTest, EscapeIsGuardedBySilenceThenHangsUp) {
    link.hayes_wait_mode = true;
    const Nanos start = clock.now();
    modem_escape_hangup(link, 0);
    // No CR follows the plus signs, so the peer, which cuts lines at CR, logs escape and hang-up
    // as one line.
    EXPECT_EQ(peer.raw(), "+++ATH0\r");
    // Two silences of 35 ticks are the least this may take.
    EXPECT_GE(clock.now() - start, 2 * tick_duration(35));
    EXPECT_EQ(peer.lines(), std::vector<std::string>{"+++ATH0"});
}

TEST_F(ModemTest, ResetTogglesDtrBetweenFailedTriesAndAlwaysCloses) {
    link.hayes_wait_mode = true;
    answers["ATZ"] = "";
    modem_reset_close(link, 0);
    EXPECT_EQ(count("ATZ"), 3);
    // Closing does not depend on the reset: all three tries went unanswered and the port is still
    // closed with DTR low.
    EXPECT_FALSE(line.tool_open());
    EXPECT_FALSE(line.dtr());
}

// A modem that is gone (no DSR: a terminal server's connection closed, the modem off) is
// not reset: no ATZ waits for an answer that cannot come.
TEST_F(ModemTest, ResetOfAModemThatIsNotThereOnlyCloses) {
    link.hayes_wait_mode = true;
    line.set_dsr(false);
    const Nanos start = clock.now();
    modem_reset_close(link, 0);
    EXPECT_EQ(count("ATZ"), 0);
    EXPECT_FALSE(line.tool_open());
    // The time limit would also catch a wait that sends no ATZ.
    EXPECT_LT(clock.now() - start, 1s);
}

}  // namespace
}  // namespace e7700::testing
