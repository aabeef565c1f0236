// SPDX-License-Identifier: MIT
// The rfc2217: port against a scripted terminal server on a loopback line, in virtual time.
#include "platform/serial_rfc2217.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com_port_option.h"
#include "telnet_server_peer.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using testing::ComPortScript;
using testing::TelnetServerPeer;
using Bytes = std::vector<std::uint8_t>;
namespace cp = com_port;

// Follows an open through the Telnet option negotiation and then uses the port as a plain serial
// port. The port under test wraps the loopback line's port, while the peer at the other end
// answers by its script and records each command and data byte it gets. Tests compare that record,
// the notices the port gave and the virtual time spent. Failing servers are covered by a table
// with a fresh line for each row, the rest by a fixture with a server that cooperates.
struct Notice {
    PortNotice kind;
    std::string text;
};

class Rfc2217Test : public ::testing::Test {
  protected:
    explicit Rfc2217Test(ComPortScript script = {}) : peer(line, std::move(script)) {
        // The sink is in place before any open, so notices from the negotiation are caught too.
        // The text is copied because the view need not outlive the call.
        port->set_notice_sink([this](PortNotice kind, std::string_view text) {
            notices.push_back({kind, std::string(text)});
        });
    }
    // The notices' texts, one a line.
    std::string notice_text() const {
        std::string all;
        for (const Notice& n : notices) all += n.text + "\n";
        return all;
    }
    // The values of each command the tool sent, in order.
    std::vector<Bytes> sent(std::uint8_t command) const {
        // The result keeps one entry for each request, so comparing it with a one-element list
        // also proves that the command was sent just once.
        std::vector<Bytes> values;
        for (const auto& [c, value] : peer.requests())
            if (c == command) values.push_back(value);
        return values;
    }

    // Members are built in this order and each needs an earlier one: the line the clock, the peer
    // the line, the port both clock and line.
    VirtualClock clock;
    LoopbackLine line{clock};
    TelnetServerPeer peer;
    std::unique_ptr<SerialPort> port = make_rfc2217_port(clock, line.make_port());
    std::vector<Notice> notices;
};

TEST_F(Rfc2217Test, SetsTheFarPortAndCarriesEvery0xFFOnceBothWays) {
    ASSERT_EQ(port->open({4800, Parity::even, 2, 7}), OpenResult::ok);
    // The speed travels as four bytes, highest first: 0x12C0 is 18 * 256 + 192 = 4800.
    EXPECT_EQ(sent(cp::kSetBaudRate), std::vector<Bytes>{Bytes({0x00, 0x00, 0x12, 0xC0})});
    EXPECT_EQ(sent(cp::kSetDataSize), std::vector<Bytes>{Bytes{7}});
    EXPECT_EQ(sent(cp::kSetParity), std::vector<Bytes>{Bytes{3}});
    EXPECT_EQ(sent(cp::kSetStopSize), std::vector<Bytes>{Bytes{2}});
    EXPECT_EQ(sent(cp::kSetModemStateMask).size(), 1u);
    EXPECT_NE(notice_text().find("SET-BAUDRATE: 4800 baud"), std::string::npos) << notice_text();
    EXPECT_LT(clock.now(), 100ms) << "answered at once: nothing waited for";

    const Bytes data = {0x01, 0xFF, 0xFF, 0x02, 0xFF};
    ASSERT_TRUE(port->put_bytes(data));
    EXPECT_EQ(peer.take_data(), data);
    // Telnet uses 0xFF as its escape byte, so each one in the data is doubled on the wire: five
    // bytes holding three 0xFF become eight.
    const Bytes wire = {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0xFF, 0xFF};
    const Bytes& raw = peer.raw_received();
    // The raw record also holds the negotiation, so the escaped data is searched for rather than
    // compared with the whole.
    EXPECT_TRUE(std::search(raw.begin(), raw.end(), wire.begin(), wire.end()) != raw.end());

    peer.send_data(data);
    // A doubled 0xFF cut between two arrivals is still one byte.
    line.send(Bytes{kTelnetIac});
    // The second half of the pair comes a second after the first, so the decoder has to remember a
    // pending 0xFF between reads.
    line.send(Bytes{kTelnetIac, 'z'}, clock.now() + 1s);
    // Waiting 36 ticks, about 2 s, outlasts the 1 s gap; a shorter wait would end the loop between
    // the two halves.
    Bytes got;
    while (auto b = port->get_byte_wait(36)) got.push_back(*b);
    EXPECT_EQ(got, Bytes({0x01, 0xFF, 0xFF, 0x02, 0xFF, 0xFF, 'z'}));
}

// Scripts of one fault each.
ComPortScript answering(std::uint8_t command, Bytes value) {
    ComPortScript s;
    s.answer_with[command] = std::move(value);
    return s;
}
ComPortScript silent_about(std::uint8_t command) {
    ComPortScript s;
    s.silent_on.insert(command);
    return s;
}
ComPortScript agreeing(ComPortScript::Agreement agreement) {
    ComPortScript s;
    s.agreement = agreement;
    return s;
}
ComPortScript hanging_up_on(std::uint8_t command) {
    ComPortScript s;
    s.hang_up_on = command;
    return s;
}
ComPortScript sending_first(Bytes raw) {
    ComPortScript s;
    // These bytes go out once the option is agreed, ahead of the answers to the settings.
    s.after_agreement = std::move(raw);
    return s;
}

// Every way a server can fail the negotiation ends it with a clear result in bounded time.
TEST(Rfc2217Negotiation, EachFailureOfTheServerHasAClearOutcome) {
    struct Case {
        const char* name;
        ComPortScript script;
        OpenResult result;
        std::string told;  // why the open failed, or else a note
        // Upper limit on virtual time from the start of the open: the port's own time limit, if
        // the case runs into one, plus 100 ms.
        Nanos at_most;
    };
    // A speed answer with one value byte where four are due. Answers carry the command's code plus
    // 100, so 101 replies to command 1, and the expected note shows it in hex as 65 00.
    const Bytes short_baud = {kTelnetIac, 250, kTelnetComPortOption, 101, 0x00, kTelnetIac, 240};
    // Code 5 lacks the 100 that marks an answer, so this is a client's command coming from the
    // server.
    const Bytes no_answer_code = {kTelnetIac, 250, kTelnetComPortOption, 5, 8, kTelnetIac, 240};
    Bytes garbage = short_baud;
    garbage.insert(garbage.end(), no_answer_code.begin(), no_answer_code.end());
    // A server that answers with another value has refused the setting, and the open fails. One
    // that leaves a single setting unanswered costs 2 s and a note, and the open goes on. Without
    // agreement on the option itself, or with the connection gone, there is nothing to go on with.
    // The first row's value 0x2580 is the 9600 baud named in its message.
    const Case cases[] = {
        {"another speed", answering(cp::kSetBaudRate, {0x00, 0x00, 0x25, 0x80}),
         OpenResult::settings_refused,
         "the terminal server refused 4800 baud: it set 9600 baud (SET-BAUDRATE)", 100ms},
        {"another parity", answering(cp::kSetParity, {1}), OpenResult::settings_refused,
         "refused even parity: it set no parity", 100ms},
        {"no answer to the parity", silent_about(cp::kSetParity), OpenResult::ok,
         "no answer to SET-PARITY (even parity) within 2 s: going on", 2100ms},
        {"silent about the option", agreeing(ComPortScript::Agreement::silent), OpenResult::failed,
         "did not take up COM-PORT-OPTION within 5 s", 5100ms},
        {"option refused", agreeing(ComPortScript::Agreement::refuse), OpenResult::failed,
         "did not take up COM-PORT-OPTION within 5 s", 5100ms},
        {"closed mid-negotiation", hanging_up_on(cp::kSetDataSize), OpenResult::failed,
         "closed the connection during the RFC 2217 negotiation", 100ms},
        {"garbage before the answers", sending_first(garbage), OpenResult::ok,
         "COM-PORT-OPTION subnegotiation that makes no sense: 65 00", 100ms},
    };
    for (const Case& c : cases) {
        // A new clock for each case makes at_most count from zero, and a new line keeps one
        // script's leftover bytes out of the next.
        VirtualClock clock;
        LoopbackLine line{clock};
        TelnetServerPeer peer(line, c.script);
        auto port = make_rfc2217_port(clock, line.make_port());
        std::vector<Notice> notices;
        port->set_notice_sink([&](PortNotice kind, std::string_view text) {
            notices.push_back({kind, std::string(text)});
        });
        EXPECT_EQ(port->open({4800, Parity::even, 1, 8}), c.result) << c.name;
        EXPECT_EQ(port->is_open(), c.result == OpenResult::ok) << c.name;
        // A failed open must also let go of the connection underneath, not just report the port as
        // closed.
        EXPECT_EQ(line.tool_open(), c.result == OpenResult::ok) << c.name << ": connection";
        EXPECT_LE(clock.now(), c.at_most) << c.name;
        if (c.result == OpenResult::ok) {
            EXPECT_EQ(port->open_failure(), "") << c.name;
            EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [&](const Notice& n) {
                // The expected text is only a part of the message, and it must come as a note, not
                // as another kind of notice.
                return n.kind == PortNotice::note && n.text.find(c.told) != std::string::npos;
            })) << c.name;
        } else {
            EXPECT_NE(port->open_failure().find(c.told), std::string::npos)
                << c.name << ": " << port->open_failure();
        }
    }
}

TEST_F(Rfc2217Test, ModemLinesAndBreakGoOutAsSetControlAndAFlushPurgesTheServer) {
    ASSERT_EQ(port->open({}), OpenResult::ok);
    port->set_dtr(true);
    port->set_rts(false);
    port->send_break(2);
    port->flush();  // nothing to throw away: the server is left alone
    EXPECT_TRUE(sent(cp::kPurgeData).empty());
    line.send_text("stale");
    // Now there is something to discard, so the flush empties the near side and also tells the
    // server to purge its own buffers.
    port->flush();
    EXPECT_TRUE(port->receive_empty());
    // The list is complete: opening sent no SET-CONTROL of its own, and one break takes two
    // commands, on and off.
    EXPECT_EQ(sent(cp::kSetControl),
              std::vector<Bytes>({{cp::kDtrOn}, {cp::kRtsOff}, {cp::kBreakOn}, {cp::kBreakOff}}));
    EXPECT_EQ(sent(cp::kPurgeData), std::vector<Bytes>{Bytes{cp::kPurgeBoth}});
    // The break itself lasts about 0.11 s; the rest of the second would not cover a single 2 s
    // wait for an answer.
    EXPECT_LT(clock.now(), 1s) << "SET-CONTROL is never waited for";
}

TEST_F(Rfc2217Test, TheServersModemStateIsTheStatusLines) {
    ASSERT_EQ(port->open({}), OpenResult::ok);
    // Nothing reported yet, or reported off from the start: no wire there, present.
    EXPECT_TRUE(port->modem_status().dsr && port->modem_status().dcd);
    peer.notify_modem_state(0);
    EXPECT_TRUE(port->modem_status().dsr && port->modem_status().dcd);
    // From here on both lines have been seen on, so a later off counts as a real loss and no
    // longer as a missing wire.
    peer.notify_modem_state(cp::kDataSetReady | cp::kCarrierDetect);
    EXPECT_TRUE(port->modem_status().dsr && port->modem_status().dcd);
    peer.notify_modem_state(cp::kDataSetReady | cp::kDeltaCarrierDetect);
    EXPECT_TRUE(port->modem_status().dsr);
    EXPECT_FALSE(port->modem_status().dcd) << "a carrier once seen and gone";
    // A modem state among data that a flush throws away still counts.
    peer.send_data(Bytes{'x'});
    // The report sits behind the data byte in the same stream, so a flush that dropped raw input
    // unread would miss DSR going off.
    peer.notify_modem_state(cp::kDeltaDataSetReady);
    port->flush();
    EXPECT_FALSE(port->modem_status().dsr);
    line.hang_up();
    // Losing the connection turns both lines off whatever the server last reported.
    EXPECT_FALSE(port->modem_status().dsr || port->modem_status().dcd);
}

TEST_F(Rfc2217Test, XonXoffHoldsTransmissionAndIsNotData) {
    ASSERT_EQ(port->open({}), OpenResult::ok);
    port->set_xon_xoff(true);
    peer.send_data(Bytes{kXoff, 'a'});
    EXPECT_EQ(port->get_byte(), 'a');
    // The byte is accepted but held back. It is 0xFF on purpose: its escaped pair has to survive
    // the hold and still arrive as one byte.
    EXPECT_TRUE(port->put_byte(0xFF));
    EXPECT_TRUE(peer.take_data().empty());
    EXPECT_FALSE(port->transmit_empty());
    // The XON goes straight onto the line because it needs an arrival time, 1 s ahead and within
    // the 2 s wait below.
    line.send(Bytes{kXon}, clock.now() + 1s);
    EXPECT_TRUE(port->wait_transmit_empty(clock.now() + 2s));
    EXPECT_EQ(peer.take_data(), Bytes{0xFF});
}

}  // namespace
}  // namespace e7700
