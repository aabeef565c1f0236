// SPDX-License-Identifier: MIT
#include "platform/serial_loopback.h"

#include <gtest/gtest.h>

namespace e7700 {
namespace {

using namespace std::chrono_literals;

// Exercises the in-memory serial line that other tests build on, from both of its ends. The tool's
// end is an ordinary SerialPort; the far end is the line object, which queues bytes for a given
// time on the clock and collects what the tool sent. Waiting moves the virtual clock instead of
// sleeping, so the tests can demand exact end times. The port is already open when each test body
// starts.
class LoopbackTest : public ::testing::Test {
  protected:
    LoopbackTest() { port->open({}); }
    // The order matters: the line is built on the clock and the port comes from the line.
    VirtualClock clock;
    LoopbackLine line{clock};
    std::unique_ptr<SerialPort> port = line.make_port();
};

TEST_F(LoopbackTest, OpenTwiceIsAlreadyOpenAndCloseReleases) {
    EXPECT_EQ(port->open({}), OpenResult::already_open);
    port->close();
    EXPECT_FALSE(line.tool_open());
    EXPECT_EQ(port->open({}), OpenResult::ok);
    // The opens that succeeded are counted, the fixture's and the one after the close; the refused
    // one is not.
    EXPECT_EQ(line.open_count(), 2);
}

TEST_F(LoopbackTest, ByteArrivingLaterIsWaitedForInVirtualTime) {
    line.send_text("A", 2s);
    EXPECT_EQ(port->get_byte(), std::nullopt);
    EXPECT_EQ(port->get_byte_wait(54), 'A');  // 54 ticks are about 2.97 s
    // The wait ends when the byte arrives, not when its ticks run out.
    EXPECT_EQ(clock.now(), 2s);
}

TEST_F(LoopbackTest, GetByteWaitGivesUpAfterTheTicks) {
    line.send_text("A", 4s);
    EXPECT_EQ(port->get_byte_wait(18), std::nullopt);
    EXPECT_EQ(clock.now(), tick_start(18));
}

TEST_F(LoopbackTest, FlushDropsWhatArrivedButNotWhatIsStillOnTheWay) {
    line.send_text("old");
    line.send_text("new", 1s);
    port->put_byte('x');
    port->flush();
    EXPECT_TRUE(port->receive_empty());
    clock.advance(1s);
    EXPECT_EQ(port->get_byte(), 'n');
}

TEST_F(LoopbackTest, XonXoffOnHoldsTransmissionAndIsNotData) {
    port->set_xon_xoff(true);
    const std::uint8_t stop[] = {kXoff, 'a'};
    line.send(stop);
    EXPECT_EQ(port->get_byte(), 'a');
    // True means the byte was accepted; it stays queued until the XON comes at 1 s.
    EXPECT_TRUE(port->put_byte('1'));
    EXPECT_TRUE(line.take_received().empty());
    EXPECT_FALSE(port->transmit_empty());
    const std::uint8_t go[] = {kXon};
    line.send(go, 1s);
    EXPECT_TRUE(port->wait_transmit_empty(clock.now() + 2s));
    EXPECT_EQ(line.take_received(), std::vector<std::uint8_t>{'1'});
}

TEST_F(LoopbackTest, XonXoffOffPassesBothAsData) {
    const std::uint8_t both[] = {kXoff, kXon};
    line.send(both);
    EXPECT_EQ(port->get_byte(), kXoff);
    EXPECT_EQ(port->get_byte(), kXon);
    EXPECT_TRUE(port->put_byte(kXoff));
    EXPECT_EQ(line.take_received(), std::vector<std::uint8_t>{kXoff});
}

TEST_F(LoopbackTest, ModemLinesAndBreakReachTheOtherEnd) {
    port->set_rts(true);
    EXPECT_TRUE(line.rts());
    EXPECT_FALSE(line.dtr());
    EXPECT_TRUE(port->modem_status().dsr);
    line.hang_up();
    const ModemStatus st = port->modem_status();
    EXPECT_FALSE(st.dsr);
    EXPECT_FALSE(st.dcd);
    port->send_break(5);
    ASSERT_EQ(line.breaks().size(), 1u);
    // The bound is one tick below the five asked for, which leaves room for a first tick already
    // partly gone.
    EXPECT_GE(line.breaks()[0], tick_duration(4));
}

// A peer that answers every byte with its upper-case form after 100 ms.
struct EchoUpper : LoopbackPeer {
    std::optional<Nanos> service(LoopbackLine& l, Nanos now) override {
        for (auto b : l.take_received()) {
            // std::toupper returns an int, which braces would not narrow to a byte without the
            // cast.
            const std::uint8_t up[] = {static_cast<std::uint8_t>(std::toupper(b))};
            l.send(up, now + 100ms);
        }
        return std::nullopt;
    }
};

TEST_F(LoopbackTest, PeerIsServicedWhileTheToolWaits) {
    EchoUpper peer;
    line.set_peer(&peer);
    port->put_byte('q');
    EXPECT_EQ(port->get_byte_wait(18), 'Q');
    // The answer was due 100 ms after the byte was taken, so the wait itself must have run the
    // peer; there is no other thread to do it.
    EXPECT_EQ(clock.now(), 100ms);
}

}  // namespace
}  // namespace e7700
