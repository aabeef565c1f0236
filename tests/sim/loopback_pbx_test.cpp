// SPDX-License-Identifier: MIT
// The simulated PBX behind the in-process loopback line, seen through the tool's SerialPort.
#include "sim/loopback_pbx.h"

#include <gtest/gtest.h>

#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

// Runs the tool's own serial port object against the simulated PBX inside one process, including
// the modem control signals. Bytes written to the port go through the loopback line to the peer,
// which holds the PBX session, and replies come back the same way on the simulated clock. Tests
// call open() first, since it raises RTS and DTR, then log in and exchange packets. Derived
// fixtures pass other settings to the constructor, because the peer is built from them.
class LoopbackLogin : public ::testing::Test {
  protected:
    explicit LoopbackLogin(SessionSettings s = default_settings())
        : settings(std::move(s)), peer(sim.pbx, settings, sim.trace), line(sim.clock) {
        line.set_peer(&peer);
        port = line.make_port();
    }
    void open() {
        ASSERT_EQ(port->open(LineSettings{}), OpenResult::ok);
        port->set_rts(true);
        port->set_dtr(true);
    }
    void send(std::string_view text) {
        ASSERT_TRUE(port->put_bytes(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    }
    std::string line_read(Nanos idle = 10s) {
        char buffer[1024];
        const auto n = port->read_line(buffer, SerialPort::LineEnd::cr_lf, idle);
        return std::string(buffer, n);
    }
    bool login() {
        send("\r\n");
        if (line_read() != kBanner || line_read() != kPasswordPrompt) return false;
        send(std::string(kTestPassword) + "\r\n");
        if (line_read() != kLoginAccepted) return false;
        send("PRG\r\n");
        return line_read() == "OK";
    }
    std::optional<packet::Bytes> exchange(const packet::Bytes& request) {
        // Leftover input has to go first, since the next byte read is taken for the length of the
        // reply.
        port->flush();
        if (!port->put_bytes(request)) return std::nullopt;
        // The PBX gets five times as long to begin its reply as it gets between two bytes of it.
        const auto length = port->get_byte_wait(5 * 18);
        if (!length) return std::nullopt;
        packet::Bytes reply{*length};
        // The length byte does not count itself, so that many bytes follow it. For eight words it
        // is 19 and the reply has 20 bytes.
        for (std::size_t i = 0; i < *length; ++i) {
            const auto b = port->get_byte_wait(18);
            if (!b) return std::nullopt;
            reply.push_back(*b);
        }
        return reply;
    }

    // Members are built in this order whatever the initialiser list says: the peer needs the PBX
    // and the settings, and the line needs the clock. The port comes last and is therefore
    // destroyed first.
    SimPbx sim;
    SessionSettings settings;
    LoopbackPbx peer;
    LoopbackLine line;
    std::unique_ptr<SerialPort> port;
};

TEST_F(LoopbackLogin, ToolPortLogsInAndReadsARecord) {
    open();
    ASSERT_TRUE(login());
    const auto reply = exchange(packet::record_read_request(0x25, 300, 0, 8));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->size(), 20u);
    EXPECT_EQ(packet::check_reply(*reply).outcome, packet::ReplyOutcome::Accepted);
    EXPECT_TRUE(port->modem_status().dsr);
}

TEST_F(LoopbackLogin, ClosingThePortFreesTheTerminalForTheNextOpen) {
    open();
    ASSERT_TRUE(login());
    // No BYE and no type 11 packet is sent: dropping DTR and closing the port must be enough to
    // end the session.
    port->set_dtr(false);
    port->close();
    open();
    EXPECT_TRUE(login());  // not "Another Terminal Connected"
    // The same peer serves both openings, each as a new connection.
    EXPECT_EQ(peer.connections_opened(), 2);
}

class LoopbackFaults : public LoopbackLogin {
  protected:
    // Static, because it runs before the base class is constructed and no object exists yet.
    static SessionSettings closing() {
        auto s = default_settings();
        s.faults.close_after = 1;
        return s;
    }
    LoopbackFaults() : LoopbackLogin(closing()) {}
};

TEST_F(LoopbackFaults, PbxDroppingTheLineTakesDsrAway) {
    open();
    ASSERT_TRUE(login());
    EXPECT_TRUE(exchange(packet::clock_read_request()));
    EXPECT_TRUE(port->modem_status().dsr);  // the reply is still arriving
    // The loss of the line shows only once simulated time has moved past the end of the reply.
    sim.clock.advance(200ms);
    EXPECT_FALSE(port->modem_status().dsr);
    EXPECT_FALSE(port->modem_status().dcd);
    EXPECT_FALSE(exchange(packet::clock_read_request()));
}

class LoopbackModem : public LoopbackLogin {
  protected:
    static SessionSettings with_modem() {
        auto s = default_settings();
        s.modem.enabled = true;
        // The PBX hangs up after one packet, so a single exchange is enough to bring about the
        // loss of carrier.
        s.faults.close_after = 1;
        return s;
    }
    LoopbackModem() : LoopbackLogin(with_modem()) {}
    // Reads Hayes result lines (CR ends a line, LF is skipped) until one that is not empty and
    // not the echo of `command`; empty when none came within a few reads of 35 s.
    std::string result(std::string_view command = {}) {
        // The number of reads is bounded, so a silent modem ends in an empty result instead of an
        // endless loop.
        for (int i = 0; i < 6; ++i) {
            char buffer[64];
            const auto n = port->read_line(buffer, SerialPort::LineEnd::cr, 35s);
            std::string text(buffer, n);
            std::erase(text, '\n');
            if (!text.empty() && text != command) return text;
        }
        return {};
    }
};

TEST_F(LoopbackModem, CarrierFollowsTheCall) {
    open();
    send("ATE0\r");
    // This command is still echoed, as echo goes off only when it is carried out, so the echo has
    // to be skipped. Later calls need no such argument.
    EXPECT_EQ(result("ATE0"), "OK");
    EXPECT_TRUE(port->modem_status().dsr);
    EXPECT_FALSE(port->modem_status().dcd);
    send("ATDT123\r");
    EXPECT_EQ(result(), "CONNECT 1200");
    EXPECT_TRUE(port->modem_status().dcd);
    port->flush();  // as the tool does after CONNECT; the greeting comes later, unasked
    EXPECT_EQ(line_read(20s), kBanner);
    EXPECT_EQ(line_read(), kPasswordPrompt);
    send(std::string(kTestPassword) + "\r\n");
    EXPECT_EQ(line_read(), kLoginAccepted);
    send("PRG\r\n");
    EXPECT_EQ(line_read(), "OK");
    EXPECT_TRUE(exchange(packet::clock_read_request()));
    EXPECT_EQ(result(), "NO CARRIER");
    // Only the carrier goes when the PBX hangs up. DSR stands for the modem, which is still there;
    // without a modem the same fault takes both signals away.
    EXPECT_FALSE(port->modem_status().dcd);
    EXPECT_TRUE(port->modem_status().dsr);
}

}  // namespace
}  // namespace e7700::sim::testing
