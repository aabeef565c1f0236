// SPDX-License-Identifier: MIT
// A modem link whose carrier goes is a lost link wherever the tool notices it: the modem's
// "NO CARRIER" read as part of a reply, in place of one or among bytes a flush throws away, and
// carrier detect dropped while the tool waits on the line. Against a scripted PBX on the
// loopback line, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/commands.h"
#include "link/data_ops.h"
#include "link/link_lost.h"
#include "link_fixture.h"
#include "scripted_peer.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

class CarrierWatchTest : public LinkTest {
  protected:
    // On line through a modem, in binary mode; once the call is gone the modem answers the
    // tool's reset.
    void connect_modem(NlMode nl = NlMode::cr_lf) {
        script_pbx(peer, {});
        peer.binary = true;
        go_on_line(LinkState::modem, nl);
        ports.at(0)->set_xon_xoff(false);
        link.hayes_wait_mode = true;
    }
    // The call ends: the modem says so (in its line ends) and goes back to its commands.
    static void hang_up_call(ScriptedPeer& p, std::string_view words) {
        p.line().send_text(words);
        p.binary = false;
        p.on_line = [](ScriptedPeer& q, const std::string&) { q.say("OK"); };
    }
    // The loss was shown (error 11 beeps) between `from` and `from + within`, the port
    // released, the status Off-line; each disconnection message stood a second.
    void expect_lost_at(Nanos from, Nanos within) {
        EXPECT_EQ(console.link_state, LinkState::off_line);
        EXPECT_FALSE(line.tool_open());
        ASSERT_FALSE(terminal.beep_times().empty());
        EXPECT_GE(terminal.beep_times().front(), from);
        EXPECT_LT(terminal.beep_times().front(), from + within);
        EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
        for (const char* message : {"Disconnecting ORVA", "ORVA Disconnection completed"})
            EXPECT_GE(terminal.showed_for(24, message), tick_duration(17)) << message;
    }
    ScriptedPeer peer{line};
};

struct Interruption {
    const char* what;
    NlMode nl;
    std::size_t reply_bytes_first;  // bytes of the reply sent before the modem's words
    const char* words;
};

class NoCarrierInAReply : public CarrierWatchTest,
                          public ::testing::WithParamInterface<Interruption> {};

// The PBX's reply is cut by the call's end one second after the request.
TEST_P(NoCarrierInAReply, EndsTheLinkAtOnce) {
    const Interruption& c = GetParam();
    connect_modem(c.nl);
    peer.on_packet = [&c](ScriptedPeer& p, const packet::Bytes& request) {
        const packet::Bytes reply = scripted_reply(request);
        p.send(std::span(reply).first(c.reply_bytes_first), 1s);
        p.at(1s, [&p, &c](LoopbackLine&) { hang_up_call(p, c.words); });
    };
    EXPECT_THROW(read_records(link, 3, 0, 0, 8), LinkLost);
    expect_lost_at(1s, 500ms);
    EXPECT_EQ(peer.packets().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Modem, NoCarrierInAReply,
    ::testing::Values(
        Interruption{"in place of the reply", NlMode::cr_lf, 0, "\r\nNO CARRIER\r\n"},
        // A modem set up for CR alone ends its result lines with CR only.
        Interruption{"in place of the reply, CR only", NlMode::cr, 0, "\rNO CARRIER\r"},
        Interruption{"in the middle of the reply", NlMode::cr_lf, 6, "\r\nNO CARRIER\r\n"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST_F(CarrierWatchTest, NoCarrierRightAfterAReplyIsNotFlushedAwayBeforeTheNextRequest) {
    connect_modem();
    peer.on_packet = [](ScriptedPeer& p, const packet::Bytes& request) {
        p.send(scripted_reply(request));
        p.at(50ms, [&p](LoopbackLine&) { hang_up_call(p, "\r\nNO CARRIER\r\n"); });
    };
    EXPECT_EQ(read_records(link, 3, 0, 0, 8), TransactResult::accepted);
    clock.advance(100ms);  // the modem's words wait on the line for the next request
    EXPECT_THROW(read_records(link, 3, 8, 0, 8), LinkLost);
    expect_lost_at(100ms, 500ms);
    EXPECT_EQ(peer.packets().size(), 1u);  // the next request was never sent
}

TEST_F(CarrierWatchTest, CarrierDetectGoneDuringAWaitEndsTheLinkAfterItsGrace) {
    connect_modem();
    peer.on_packet = [](ScriptedPeer& p, const packet::Bytes&) {
        // A quiet modem on a device with a carrier line: no words, the line alone drops.
        p.at(1s, [](LoopbackLine& l) { l.set_dcd(false); });
        p.on_line = [](ScriptedPeer& q, const std::string&) { q.say("OK"); };
        p.binary = false;
    };
    EXPECT_THROW(read_records(link, 3, 0, 0, 8), LinkLost);
    expect_lost_at(1s + 2900ms, 500ms);  // carrier detect counts as gone after about 3 s
}

TEST_F(CarrierWatchTest, NoCarrierDuringATextCommandEndsTheLink) {
    connect_modem(NlMode::cr);
    peer.binary = false;
    peer.on_line = [](ScriptedPeer& p, const std::string&) {
        p.at(1s, [&p](LoopbackLine&) { hang_up_call(p, "\rNO CARRIER\r"); });
    };
    EXPECT_THROW(command_exchange(link, "T"), LinkLost);
    expect_lost_at(1s, 500ms);
}

}  // namespace
}  // namespace e7700::testing
