// SPDX-License-Identifier: MIT
// The serial line over the loopback: opening, text lines, the modem-status tests.
#include "link/line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "link/connection.h"
#include "link_fixture.h"
#include "platform/serial_device.h"
#include "scripted_peer.h"
#include "support/text_file.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

// Drives the serial-line functions on a loopback line attached as COM1 and checks what arrives at
// the far end, what the calls return and how long they take. A test plays the far end itself
// through `line`, or lets a ScriptedPeer collect the bytes, and calls the functions under test on
// `link`. Time is the fixture's virtual clock, so long time-outs can be checked to the tick. The
// reply time-out table at the end needs no line.
class LineTest : public LinkTest {};

TEST_F(LineTest, OpenLineReopensAPortLeftOpenAndLeavesItReady) {
    ports.at(0)->open({});
    // Arrives while the port is still open from before, so the reopening has to discard it or the
    // next dialogue would begin with old bytes.
    line.send_text("stale");
    EXPECT_GE(open_line(link, 0, {1200, Parity::even, 1, 7}), 0);
    EXPECT_EQ(line.open_count(), 2);
    EXPECT_EQ(line.settings().baud, 1200u);
    EXPECT_EQ(line.settings().parity, Parity::even);
    EXPECT_TRUE(line.rts());
    EXPECT_TRUE(line.dtr());
    EXPECT_TRUE(line.xon_xoff());
    EXPECT_FALSE(get_byte(link, 0).has_value());  // flushed
    close_line(link, 0);
    EXPECT_FALSE(line.tool_open());
    EXPECT_FALSE(line.rts());
}

TEST_F(LineTest, PortsThatCannotBeOpenedGiveTheKitsCodeAndConnectGivesPortError) {
    testing::TempDir scratch;
    link.trace = Trace::to_file(scratch.path() / "trace.txt", clock);
    // Nothing exists at this path in the new directory, so the open fails with ENOENT, and its
    // strerror text must reach both link.failure() and the trace.
    ports.attach(1, make_device_port(clock, (scratch.path() / "no-such-tty").string()));
    EXPECT_EQ(open_line(link, 1, {}), static_cast<int>(OpenResult::no_such_port));
    // The system's reason, for e7700ctl and in the tool's trace.
    const std::string why = std::strerror(ENOENT);
    EXPECT_EQ(link.failure(), why);
    EXPECT_NE(read_file(scratch.path() / "trace.txt").find("COM2 ! port cannot be opened: " + why),
              std::string::npos);
    EXPECT_EQ(connect_direct(link, 1, {}, NlMode::cr_lf, "1234"), ConnectResult::port_error);
    EXPECT_EQ(connect_error_code(ConnectResult::port_error), ErrorCode::port_initialize_error);
    // This device exists but is no terminal, so it cannot be set up as a serial port, and the
    // connect still ends as port_error.
    ports.attach(1, make_device_port(clock, "/dev/null"));
    EXPECT_EQ(connect_direct(link, 1, {}, NlMode::cr_lf, "1234"), ConnectResult::port_error);
    ports.attach(1, nullptr);
    EXPECT_LT(open_line(link, 1, {}), 0);
}

TEST_F(LineTest, SendTextLineEndsWithTheLineEndOfTheMode) {
    ScriptedPeer peer(line);
    open_line(link, 0, {});
    EXPECT_TRUE(send_text_line(link, 0, "PRG", NlMode::cr_lf));
    EXPECT_TRUE(send_text_line(link, 0, "BYE", NlMode::cr));
    get_byte(link, 0);  // lets the peer take the bytes
    EXPECT_EQ(peer.raw(), "PRG\r\nBYE\r");
    close_line(link, 0);
    EXPECT_FALSE(send_text_line(link, 0, "X", NlMode::cr));
}

TEST_F(LineTest, SendTextLineFailsWhenXoffHoldsTheLineTooLong) {
    ScriptedPeer peer(line);
    open_line(link, 0, {});
    const std::uint8_t xoff[] = {kXoff};
    line.send(xoff);
    get_byte(link, 0);  // the XOFF arrives and holds transmission
    const Nanos start = clock.now();
    EXPECT_FALSE(send_text_line(link, 0, "ECS OF", NlMode::cr_lf));
    EXPECT_GE(clock.now() - start, 9s);
    EXPECT_LE(clock.now() - start, 10s);
    EXPECT_EQ(peer.raw(), "");
    const std::uint8_t xon[] = {kXon};
    line.send(xon);
    EXPECT_TRUE(send_text_line(link, 0, "PRG", NlMode::cr));
    // The line held by XOFF was reported as failed but stayed queued: after the XON it goes out
    // ahead of PRG. A false return therefore does not mean that the text was dropped.
    EXPECT_EQ(peer.raw(), "ECS OF\r\nPRG\r");
}

TEST_F(LineTest, ReadTextLineCountsOnlyLinesWithText) {
    open_line(link, 0, {});
    line.send_text("\r\nOK\r\n");
    EXPECT_FALSE(read_text_line(link, 0, 1, NlMode::cr_lf));  // a bare CR LF is no line
    EXPECT_TRUE(read_text_line(link, 0, 1, NlMode::cr_lf));
    EXPECT_EQ(link.line(), "OK");
    line.send_text("OK\r\nX\r");
    EXPECT_TRUE(read_text_line(link, 0, 1, NlMode::cr));
    EXPECT_EQ(link.line(), "OK");
    EXPECT_TRUE(read_text_line(link, 0, 1, NlMode::cr));
    EXPECT_EQ(link.line(), "\nX");  // the LF begins the next line
    const Nanos before = clock.now();
    EXPECT_FALSE(read_text_line(link, 0, 2, NlMode::cr));
    // A limit of 2 runs out after exactly 36 ticks, that is 18 ticks for each unit.
    EXPECT_EQ(clock.now() - before, tick_duration(36));
}

TEST_F(LineTest, StatusLinesAreReadAgainBeforeTheyCountAsOff) {
    ScriptedPeer peer(line);
    open_line(link, 0, {});
    line.set_dsr(false);
    // DSR comes back after two ticks, within the three or more that dsr_present waits before it
    // reports the signal as off.
    peer.at(clock.now() + tick_duration(2), [](LoopbackLine& l) { l.set_dsr(true); });
    EXPECT_TRUE(dsr_present(link, 0));
    line.set_dsr(false);
    Nanos before = clock.now();
    EXPECT_FALSE(dsr_present(link, 0));
    EXPECT_GE(clock.now() - before, tick_duration(3));
    line.set_dcd(false);
    before = clock.now();
    EXPECT_FALSE(carrier_present(link, 0));
    EXPECT_GE(clock.now() - before, tick_duration(53));
    EXPECT_LE(clock.now() - before, tick_duration(54));
}

TEST_F(LineTest, NoCarrierPendingLooksAtOneReceivedLine) {
    open_line(link, 0, {});
    EXPECT_FALSE(no_carrier_pending(link, 0));
    // One call takes one line: RING, then the empty line, then the message, which counts even with
    // +++ in front of it.
    line.send_text("RING\r\n\r\n+++NO CARRIER\r\n");
    EXPECT_FALSE(no_carrier_pending(link, 0));
    EXPECT_FALSE(no_carrier_pending(link, 0));  // the empty line
    EXPECT_TRUE(no_carrier_pending(link, 0));
    EXPECT_TRUE(line.take_received().empty());
}

TEST(ReplyTimeout, FollowsTheLineSpeed) {
    struct Case {
        std::uint32_t baud;
        bool modem;
        std::uint16_t seconds;
    };
    // Slower lines get longer, and a modem adds 5 seconds: 7 becomes 12 at 1200 baud, and 15
    // becomes 20 at 300.
    for (const Case c : {Case{9600, false, 5}, Case{1200, false, 7}, Case{300, false, 15},
                         Case{150, false, 26}, Case{1200, true, 12}, Case{300, true, 20}})
        EXPECT_EQ(reply_timeout_for(c.baud, c.modem), c.seconds) << c.baud;
}

}  // namespace
}  // namespace e7700::testing
