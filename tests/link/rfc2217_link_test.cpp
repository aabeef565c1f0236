// SPDX-License-Identifier: MIT
// The link on an rfc2217: port: a refused setting is a "Parameter error" with the server's
// reason, and a modem call whose carrier the server reports gone is a lost link. Against a
// scripted terminal server on the loopback line, on the virtual clock.
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/line.h"
#include "link/link_lost.h"
#include "platform/com_port_option.h"
#include "platform/serial_rfc2217.h"
#include "platform/telnet_server_peer.h"
#include "support/console_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;
namespace cp = com_port;

class Rfc2217LinkTest : public ConsoleTest {
  protected:
    explicit Rfc2217LinkTest(ComPortScript script = {}) : peer(line, std::move(script)) {
        ports.attach(0, make_rfc2217_port(clock, line.make_port()));
    }
    LoopbackLine line{clock};
    TelnetServerPeer peer;
    ComPorts ports;
    Link link{console, ports};
};

ComPortScript holding_9600() {
    ComPortScript s;
    s.answer_with[cp::kSetBaudRate] = {0x00, 0x00, 0x25, 0x80};
    return s;
}

class RefusingServer : public Rfc2217LinkTest {
  protected:
    RefusingServer() : Rfc2217LinkTest(holding_9600()) {}
};

TEST_F(RefusingServer, ASpeedItWillNotSetIsAParameterErrorWithItsReason) {
    const ConnectResult r =
        connect_direct(link, 0, {4800, Parity::none, 1, 8}, NlMode::cr_lf, "1234");
    EXPECT_EQ(r, ConnectResult::settings_refused);
    EXPECT_EQ(link.failure(),
              "the terminal server refused 4800 baud: it set 9600 baud (SET-BAUDRATE)");
    EXPECT_FALSE(line.tool_open());
    show_connect_error(console, r);
    EXPECT_TRUE(terminal.showed(24, "Parameter error"));
}

TEST_F(Rfc2217LinkTest, AModemCallWhoseCarrierTheServerReportsGoneIsALostLink) {
    ASSERT_GE(open_line(link, 0, {1200, Parity::none, 1, 8}), 0);
    peer.notify_modem_state(cp::kDataSetReady | cp::kCarrierDetect);
    link.record_connection(LinkState::modem, 0, NlMode::cr_lf, 1200, true);
    EXPECT_TRUE(link.link_alive());
    const Nanos gone = clock.now();
    peer.notify_modem_state(cp::kDataSetReady | cp::kDeltaCarrierDetect);  // no words at all
    EXPECT_THROW(get_byte_wait(link, 0, 182), LinkLost);
    // Shown with error 11's beep once carrier detect has been gone about 3 s.
    ASSERT_FALSE(terminal.beep_times().empty());
    EXPECT_GE(terminal.beep_times().front() - gone, 2900ms);
    EXPECT_LT(terminal.beep_times().front() - gone, 3500ms);
    EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
    EXPECT_EQ(console.link_state, LinkState::off_line);
}

}  // namespace
}  // namespace e7700::testing
