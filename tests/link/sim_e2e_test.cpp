// SPDX-License-Identifier: MIT
// The link against the simulated PBX over the loopback line, on the virtual clock.
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/data_ops.h"
#include "link/line.h"
#include "link/link_lost.h"
#include "support/sim_pbx_fixture.h"

namespace e7700::testing {
namespace {

// The link against the simulated PBX; its tests take the first block, which has records.
class SimLinkTest : public SimPbxTest {
  protected:
    static const DataBlock& some_block() { return kDataBlocks[0]; }
};

using namespace std::chrono_literals;

TEST_F(SimLinkTest, DirectConnectionReadsAndWritesRecordsAndReleases) {
    start(plain_settings());
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(link.active.pbx_id, "ZR-LM7700");

    const DataBlock& b = some_block();
    // A record may hold more than 100 words, so the read is capped: a 128-word record gives 100
    // and an 8-word one stays 8. The cap also keeps the cast to one byte from losing anything.
    const auto count = static_cast<std::uint8_t>(std::min<std::size_t>(b.words_per_record, 100));
    ASSERT_EQ(read_records(link, b.id, 0, 0, count), TransactResult::accepted);
    // The words are kept in a vector of their own, so that the comparison and the changed copy
    // below both start from what this one reply held.
    const auto words = reply_words(link).to_vector();
    const auto held = pbx.data().record_words(b, 0);
    ASSERT_EQ(words.size(), count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(words[i], held[i]) << i;

    std::vector<std::uint16_t> changed(words.begin(), words.end());
    // Flipping bit 0 and bit 8 changes both bytes of the word whatever it held, for example 0x0012
    // to 0x0113. A write that did nothing, or that carried one byte only, would therefore fail the
    // check below.
    changed[0] ^= 0x0101;
    ASSERT_EQ(write_records(link, b.id, 0, 0, changed), TransactResult::accepted);
    // The word is looked up in the simulated PBX itself, not read back over the link, so an error
    // made alike in writing and reading cannot hide.
    EXPECT_EQ(pbx.data().record_words(b, 0)[0], changed[0]);

    EXPECT_EQ(probe_unit(link, 0), TransactResult::accepted);
    EXPECT_EQ(std::string(reply_bytes(link).begin(), reply_bytes(link).end()), sim::kMasterVersion);
    ASSERT_EQ(read_memory(link, 0x000410, 26, 0), TransactResult::accepted);
    // A word holds 16 bits, so the second word of the reply is compared with the low half of the
    // first table address.
    EXPECT_EQ(reply_words(link)[1], sim::kInternalTableAddresses[0] & 0xFFFF);
    EXPECT_EQ(send_written_notice(link), SendResult::sent);
    ASSERT_EQ(read_clock(link), TransactResult::accepted);  // the notice got no reply to skip
    // The count is taken after the clock exchange because sending the notice does not wait for the
    // PBX to take it.
    EXPECT_EQ(pbx.written_notices(), 1);

    release_active_link(link);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_FALSE(line.tool_open());
    EXPECT_TRUE(pbx.claim_terminal(99));  // the tool's terminal was released
}

TEST_F(SimLinkTest, LoginOutcomes) {
    start(plain_settings());
    // A wrong password of four characters is used so that its tries can be told from the empty
    // lines in the trace, which records only the length.
    EXPECT_EQ(connect("1111"), ConnectResult::password_refused);
    // Each new attempt begins with an empty line, which the PBX also takes for a password.
    const auto tries =
        std::count_if(trace.events.begin(), trace.events.end(), [](const sim::TraceEvent& e) {
            return e.kind == "password" && e.text == "(4 characters)";
        });
    EXPECT_EQ(tries, 3);
    EXPECT_FALSE(line.tool_open());
    // The claim must succeed here, since a refused login may not leave the tool's terminal taken.
    // Holding it as 99 then sets up the next outcome.
    ASSERT_TRUE(pbx.claim_terminal(99));
    EXPECT_EQ(connect(), ConnectResult::another_terminal);
    pbx.release_terminal(99);
    // The same session has by now refused one login and turned away another, and it must still
    // accept a correct one.
    EXPECT_EQ(connect(), ConnectResult::connected);
}

TEST_F(SimLinkTest, CarriageReturnLineEnds) {
    auto s = plain_settings();
    s.line_end = sim::LineEnd::Cr;
    start(s);
    // The line end given here has to match the one set for the PBX, and the release is given the
    // same mode.
    ASSERT_EQ(connect(kSimPassword, NlMode::cr), ConnectResult::connected);
    EXPECT_EQ(read_clock(link), TransactResult::accepted);
    EXPECT_EQ(release_direct(link, 0, NlMode::cr), 0);
    EXPECT_FALSE(line.tool_open());
}

TEST_F(SimLinkTest, AnAbsentSlaveIsRefusedWithReasonThree) {
    // The PBX is exchanged before start(), because a SimPeer keeps working on the PBX it was built
    // with.
    replace_pbx(sim::Units::Master);
    start(plain_settings());
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(probe_unit(link, 1), TransactResult::refused);
    EXPECT_EQ(refusal_reason(link), packet::kReasonUnitNotInstalled);
    // The same table is refused at record 64 but served at record 0 below, so the reason depends
    // on the record asked for and not on the table alone.
    EXPECT_EQ(read_records(link, 0x45, 64, 0, 64), TransactResult::refused);
    EXPECT_EQ(refusal_reason(link), packet::kReasonUnitNotInstalled);
    EXPECT_EQ(read_records(link, 0x45, 0, 0, 64), TransactResult::accepted);
}

TEST_F(SimLinkTest, NoiseBeforeTheBannerOnADirectLine) {
    auto s = plain_settings();
    s.faults.noise_before_banner = true;
    start(s);
    EXPECT_EQ(connect(), ConnectResult::connected);
}

TEST_F(SimLinkTest, DroppedAndCorruptRepliesAreAskedForAgain) {
    auto s = plain_settings();
    // Replies are numbered from 1 across requests, not anew for each one. The first read uses up 1
    // to 3, the second 4 to 6, and the third gets the unharmed reply 7.
    s.faults.drop_reply = {1};
    s.faults.corrupt_checksum = {2, 4, 5, 6};
    start(s);
    ASSERT_EQ(connect(), ConnectResult::connected);
    const DataBlock& b = some_block();
    EXPECT_EQ(read_records(link, b.id, 0, 0, 1), TransactResult::accepted);   // 1 dropped, 2 bad, 3
    EXPECT_EQ(read_records(link, b.id, 0, 0, 1), TransactResult::bad_reply);  // 4, 5, 6
    EXPECT_EQ(read_records(link, b.id, 0, 0, 1), TransactResult::accepted);
}

TEST_F(SimLinkTest, RefusedTableGivesTheReasonCode) {
    auto s = plain_settings();
    s.faults.refused_tables = {{some_block().id, 3}};
    start(s);
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(read_records(link, some_block().id, 0, 0, 1), TransactResult::refused);
    EXPECT_EQ(refusal_reason(link), 3);
}

TEST_F(SimLinkTest, LineDroppedByThePbxEndsTheLinkAtTheNextRequest) {
    auto s = plain_settings();
    // The first packet is still answered before the line drops, so the first read succeeds and the
    // loss shows only at the second.
    s.faults.close_after = 1;
    start(s);
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(read_records(link, some_block().id, 0, 0, 1), TransactResult::accepted);
    EXPECT_THROW(read_records(link, some_block().id, 0, 0, 1), LinkLost);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_FALSE(line.tool_open());
}

TEST_F(SimLinkTest, SilentPbxGivesNoReplyWithinThreeTimeOuts) {
    auto s = plain_settings();
    // With zero the PBX still completes the login but answers no packet after it.
    s.faults.stall_after = 0;
    start(s);
    ASSERT_EQ(connect(), ConnectResult::connected);
    const Nanos begin = clock.now();
    EXPECT_EQ(read_records(link, some_block().id, 0, 0, 1), TransactResult::no_reply);
    // Three time-outs of 5 s and 1 s for sending allow 16 s, measured on the virtual clock.
    EXPECT_LE(clock.now() - begin, 3 * 5s + 1s);
}

TEST_F(SimLinkTest, ModemConnectionDialsLogsInAndHangsUp) {
    start(modem_settings());
    ASSERT_EQ(dial(), ConnectResult::connected);
    // SimPeer raises DCD only while the simulated modem is in a call, so this shows that the call
    // is really up.
    EXPECT_TRUE(ports.at(0)->modem_status().dcd);
    EXPECT_EQ(read_records(link, some_block().id, 0, 0, 4), TransactResult::accepted);
    EXPECT_EQ(release_modem(link, 0, NlMode::cr_lf), 1);
    EXPECT_FALSE(line.tool_open());
    // The state must be Command and not OnlineCommand, which would mean that the call is still
    // held.
    EXPECT_EQ(peer->connection().modem()->state(), sim::HayesModem::State::Command);
}

TEST_F(SimLinkTest, ModemNoiseBeforeTheUnaskedBannerStillConnects) {
    auto s = modem_settings();
    s.faults.noise_before_banner = true;
    start(s);
    EXPECT_EQ(dial(), ConnectResult::connected);
}

TEST_F(SimLinkTest, BusyAndNoAnswerAreConnectingErrorsAndLeaveThePortClosed) {
    for (auto outcome : {sim::DialOutcome::Busy, sim::DialOutcome::NoAnswer}) {
        // Each round starts a new session on the same line, so the second dial also shows that the
        // first failure left the port usable.
        start(modem_settings(outcome));
        EXPECT_EQ(dial(), ConnectResult::modem_connect_error);
        EXPECT_FALSE(line.tool_open());
    }
}

TEST_F(SimLinkTest, CallDroppedDuringTheSessionIsNoticedAsLoss) {
    auto s = modem_settings();
    s.faults.close_after = 1;
    start(s);
    ASSERT_EQ(dial(), ConnectResult::connected);
    EXPECT_EQ(read_records(link, some_block().id, 0, 0, 1), TransactResult::accepted);
    EXPECT_THROW(read_records(link, some_block().id, 0, 0, 1), LinkLost);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_FALSE(line.tool_open());
}

}  // namespace
}  // namespace e7700::testing

#include "console/keyboard.h"

namespace e7700::testing {
namespace {

TEST_F(SimLinkTest, LinkLossAtAKeyWaitBringsBackTheMainMenuState) {
    auto s = plain_settings();
    s.faults.close_after = 1;
    start(s);
    ASSERT_EQ(connect(), ConnectResult::connected);
    EXPECT_EQ(read_records(link, some_block().id, 0, 0, 1), TransactResult::accepted);
    // No request is sent here: the wait for a key has to notice the dead line by itself and leave
    // by the exception instead of returning a key.
    EXPECT_THROW(read_key(console), LinkLost);  // the PBX dropped the line after that reply
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_EQ(trimmed_row(screen, 24), "ORVA Disconnection completed");
}

}  // namespace
}  // namespace e7700::testing
