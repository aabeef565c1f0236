// The tool's own link layer (connect, data operations, release) against the simulated PBX on
// the in-process loopback line, on the virtual clock.
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/data_ops.h"
#include "link/link_lost.h"
#include "sim/loopback_pbx.h"
#include "sim/sim_harness.h"
#include "support/console_fixture.h"

namespace e7700::sim::testing {
namespace {

// Runs the tool's link functions against a simulated exchange in the same process, with no real
// port and no real waiting. A test calls start() first, which builds the exchange, its peer, the
// line and the port, and then the Link on top of them. Next comes connect() or connect_modem(),
// and the data operations follow. Faults and line endings are set in the SessionSettings before
// start(), because the peer is built from them. The simulator, the line and the tool run on one
// virtual clock, so timeouts and hang-ups come at exact moments.
class ToolAgainstSimulator : public e7700::testing::ConsoleTest {
  protected:
    void start(SessionSettings s = default_settings(), Units units = Units::Both) {
        // The parameter is moved from here, so the steps below have to use the member, which also
        // outlives the peer built from it.
        settings = std::move(s);
        pbx = std::make_unique<Pbx>(units, factory_image(), kStartClock, clock.now());
        peer = std::make_unique<LoopbackPbx>(*pbx, settings, trace);
        line.set_peer(peer.get());
        ports.attach(0, line.make_port());
        link = std::make_unique<Link>(console, ports);
    }
    ConnectResult connect(std::string_view password = kTestPassword, NlMode nl = NlMode::cr_lf) {
        const auto result = connect_direct(*link, 0, {}, nl, password);
        // A refused attempt is not recorded. The data operations in the tests run on a link that
        // has been recorded as connected on port 0.
        if (result == ConnectResult::connected)
            link->record_connection(LinkState::rs232c, 0, nl, 9600, false);
        return result;
    }
    int reason() const { return refusal_reason(*link); }
    bool port_dcd() { return ports.at(0)->modem_status().dcd; }

    // Members are destroyed in reverse order: link goes first, then the ports and the line, then
    // the peer, and last the pbx, settings and trace the peer was built on. Keep this order when
    // adding a member.
    MemoryTrace trace;
    SessionSettings settings;
    std::unique_ptr<Pbx> pbx;
    std::unique_ptr<LoopbackPbx> peer;
    LoopbackLine line{clock};
    ComPorts ports;
    std::unique_ptr<Link> link;
};

TEST_F(ToolAgainstSimulator, ConnectReadWriteAndRelease) {
    start();
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(link->active.pbx_id, "ZR-LM7700");

    // The reply helpers take the link and not a result, so they show the latest reply. Each one
    // has to be checked before the next operation replaces it.
    ASSERT_EQ(read_records(*link, 0x03, 0, 0, 64), TransactResult::accepted);
    EXPECT_EQ(reply_words(*link).size(), 64u);
    EXPECT_EQ(reply_words(*link)[0], 0x02A1);  // 101
    const std::uint16_t words[] = {0x0A11, 0x0B22, 0x0C33};
    ASSERT_EQ(write_records(*link, 0x25, 300, 0, words), TransactResult::accepted);
    ASSERT_EQ(read_records(*link, 0x25, 300, 0, 3), TransactResult::accepted);
    EXPECT_EQ(reply_words(*link).to_vector(), (std::vector<std::uint16_t>{0x0A11, 0x0B22, 0x0C33}));
    ASSERT_EQ(probe_unit(*link, 0), TransactResult::accepted);
    const auto version = reply_bytes(*link);
    EXPECT_EQ(std::string(version.begin(), version.begin() + 16), kMasterVersion);
    ASSERT_EQ(read_memory(*link, 0x000410, 26, 0), TransactResult::accepted);
    // The 26 words are 13 addresses of two words each, high word first. Word 1 is therefore the
    // low half of the first address, which is why the expected value is masked to 16 bits.
    EXPECT_EQ(reply_words(*link)[1], kInternalTableAddresses[0] & 0xFFFF);
    // The notice gets no answer, so the result says only that it was sent. The clock read after it
    // shows that requests and replies are still in step, and it gives the simulator a later packet
    // to answer before the notices are counted.
    EXPECT_EQ(send_written_notice(*link), SendResult::sent);
    ASSERT_EQ(read_clock(*link), TransactResult::accepted);
    EXPECT_EQ(pbx->written_notices(), 1);

    EXPECT_EQ(release_direct(*link, 0, NlMode::cr_lf), 0);
    EXPECT_FALSE(line.tool_open());
}

TEST_F(ToolAgainstSimulator, CarriageReturnLineEnds) {
    auto s = default_settings();
    // The simulator and the tool are told their line ending separately. This setting and the
    // NlMode passed to connect() and release_direct() have to agree.
    s.line_end = LineEnd::Cr;
    start(s);
    ASSERT_EQ(connect(kTestPassword, NlMode::cr), ConnectResult::connected);
    EXPECT_EQ(read_clock(*link), TransactResult::accepted);
    EXPECT_EQ(release_direct(*link, 0, NlMode::cr), 0);
}

TEST_F(ToolAgainstSimulator, WrongPasswordIsRefusedThreeTimes) {
    start();
    EXPECT_EQ(connect("0000"), ConnectResult::password_refused);
    // Each new attempt begins with an empty line, which the PBX also takes for a password.
    const auto tries = std::count_if(
        trace.events.begin(), trace.events.end(),
        [](const TraceEvent& e) { return e.kind == "password" && e.text == "(4 characters)"; });
    // The trace gives the length of a password and not its text. "0000" appears as "(4
    // characters)", so the empty lines between attempts do not match and exactly the three real
    // tries are counted.
    EXPECT_EQ(tries, 3);
    EXPECT_FALSE(line.tool_open());
    // The terminal is not held: the right password gets in at once.
    EXPECT_EQ(connect(), ConnectResult::connected);
}

TEST_F(ToolAgainstSimulator, AbsentSlaveIsRefusedWithReasonThree) {
    start(default_settings(), Units::Master);
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(probe_unit(*link, 1), TransactResult::refused);
    EXPECT_EQ(reason(), packet::kReasonUnitNotInstalled);
    // Block 0x45 is divided between the units. Record 64 lies in the part of the absent unit 1,
    // while the 64 words from record 0 stay within the master's part and are accepted.
    EXPECT_EQ(read_records(*link, 0x45, 64, 0, 64), TransactResult::refused);
    EXPECT_EQ(reason(), packet::kReasonUnitNotInstalled);
    EXPECT_EQ(read_records(*link, 0x45, 0, 0, 64), TransactResult::accepted);
}

TEST_F(ToolAgainstSimulator, FaultsAreSeenAsTheToolCountsThem) {
    auto s = default_settings();
    // The numbers count the packets the simulator receives after login, starting at 1. Packet 1
    // gets no reply and packet 2 is its repeat, which ends the first read. Packets 3, 4 and 5 are
    // the three tries of the second read, all answered with a wrong checksum, so that read gives
    // up. Packet 6 is the third read and meets no fault.
    s.faults.drop_reply = {1};
    s.faults.corrupt_checksum = {3, 4, 5};
    start(s);
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(read_clock(*link), TransactResult::accepted);   // packet 1 lost, 2nd try answered
    EXPECT_EQ(read_clock(*link), TransactResult::bad_reply);  // three wrong checksums
    EXPECT_EQ(read_clock(*link), TransactResult::accepted);
}

TEST_F(ToolAgainstSimulator, PbxHangingUpEndsTheLink) {
    auto s = default_settings();
    s.faults.close_after = 2;
    start(s);
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(read_clock(*link), TransactResult::accepted);
    EXPECT_EQ(read_clock(*link), TransactResult::accepted);
    // The line drops a little after the second reply, not together with it. The second that passes
    // here lets the drop happen before the third read starts, so that read finds the line gone and
    // throws.
    clock.advance(std::chrono::seconds(1));
    EXPECT_THROW(read_clock(*link), LinkLost);
    // The link state is already off_line when the exception reaches the caller.
    EXPECT_EQ(console.link_state, LinkState::off_line);
}

// The hang-up (release_modem) is not driven here: the loopback hands the tool's bytes to the
// peer without the time they were sent, so the guard times around "+++" cannot be seen
// (tests/sim/modem_test.cpp drives the escape with its timing).
TEST_F(ToolAgainstSimulator, ModemCallLoginAndLogout) {
    auto s = default_settings();
    s.modem.enabled = true;
    start(s);
    const std::string blank_init(30, ' ');
    const ModemCall call{ModemInterface::bell_212a, blank_init, DialMode::tone, "123"};
    ASSERT_EQ(connect_modem(*link, 0, {1200}, call, NlMode::cr_lf, kTestPassword),
              ConnectResult::connected);
    link->record_connection(LinkState::modem, 0, NlMode::cr_lf, 1200, true);
    EXPECT_TRUE(port_dcd());
    EXPECT_EQ(read_clock(*link), TransactResult::accepted);
    // Logging out ends the login but not the call. The session object therefore still exists and
    // is back at its greeting, and the pointer is asserted before it is used.
    EXPECT_TRUE(logout(*link, 0, NlMode::cr_lf, kLoginTimeoutModem));
    ASSERT_NE(peer->connection().session(), nullptr);
    EXPECT_EQ(peer->connection().session()->state(), SessionState::Greeting);
}

}  // namespace
}  // namespace e7700::sim::testing
