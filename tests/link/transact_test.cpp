// SPDX-License-Identifier: MIT
// Packets and text commands on the active link against a scripted PBX: retries, refusals,
// time-outs and the loss of the link.
#include <gtest/gtest.h>

#include <random>

#include "console/keyboard.h"
#include "console/messages.h"
#include "link/commands.h"
#include "link/data_ops.h"
#include "link/line.h"
#include "link/link_lost.h"
#include "link_fixture.h"
#include "scripted_peer.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

class TransactTest : public LinkTest {
  protected:
    void connect(PbxScript s = {}) {
        script_pbx(peer, std::move(s));
        // The peer starts in packet mode at once, so no login dialogue is played before the test's
        // first request.
        peer.binary = true;
        go_on_line();
        // Packets may hold any byte value, and with flow control on, 0x11 and 0x13 would be taken
        // as XON and XOFF instead of data.
        ports.at(0)->set_xon_xoff(false);
    }
    // The peer is a member of the derived class and so is destroyed before the line of the base
    // class, which its destructor still uses.
    ScriptedPeer peer{line};
};

TEST_F(TransactTest, RecordReadSendsTheRequestAndGivesTheWords) {
    connect();
    EXPECT_EQ(read_records(link, 0x25, 300, 0, 8), TransactResult::accepted);
    ASSERT_EQ(peer.packets().size(), 1u);
    // The bytes are the length 7, type 1, table 0x25, record 300 as 0x012C with the high byte
    // first, first word 0, count 8 and the checksum. The checksum is the low byte of the sum of
    // all bytes before it, here 0x62.
    EXPECT_EQ(peer.packets()[0], (packet::Bytes{0x07, 0x01, 0x25, 0x01, 0x2C, 0x00, 0x08, 0x62}));
    const auto words = reply_words(link);
    ASSERT_EQ(words.size(), 8u);
    // The record number is added to the whole word, so 300 carries into the high byte: 9472 + 300
    // = 9772, or 0x262C.
    EXPECT_EQ(words[0], 0x25 * 256 + 300);
    EXPECT_EQ(words[7], 0x25 * 256 + 307);
}

TEST_F(TransactTest, AHundredWordReplyIsTwoHundredAndFourBytes) {
    connect();
    EXPECT_EQ(read_records(link, 1, 0, 0, 100), TransactResult::accepted);
    // The length byte does not count itself: type, status, 200 data bytes and checksum make 203.
    EXPECT_EQ(link.response_buffer[0], 203);
    EXPECT_EQ(reply_words(link).size(), 100u);
}

// One action is used up by each packet the peer receives, and once they run out it answers
// normally. The count in sent therefore includes the attempt that succeeded.
struct RetryCase {
    std::vector<PacketAction> actions;
    TransactResult result;
    std::size_t sent;
};

class RetryTest : public TransactTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTest, EachAttemptSendsTheSameRequest) {
    PbxScript s;
    s.actions.assign(GetParam().actions.begin(), GetParam().actions.end());
    connect(s);
    const Nanos start = clock.now();
    EXPECT_EQ(read_records(link, 3, 1, 0, 2), GetParam().result);
    ASSERT_EQ(peer.packets().size(), GetParam().sent);
    // A retry must repeat the request byte for byte, or a late answer to an earlier attempt could
    // not serve for it.
    for (const auto& p : peer.packets()) EXPECT_EQ(p, peer.packets()[0]);
    EXPECT_LE(clock.now() - start, 3 * 5s + 1s);  // never longer than three reply time-outs
}

// A single failure is made good by the second attempt. After three failures the result is that of
// the last attempt: a refusal followed by two dropped packets gives no_reply, not refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetryTest,
    ::testing::Values(RetryCase{{PacketAction::drop}, TransactResult::accepted, 2},
                      RetryCase{{PacketAction::corrupt_checksum}, TransactResult::accepted, 2},
                      RetryCase{{PacketAction::drop, PacketAction::drop, PacketAction::drop},
                                TransactResult::no_reply,
                                3},
                      RetryCase{{PacketAction::corrupt_checksum, PacketAction::corrupt_checksum,
                                 PacketAction::corrupt_checksum},
                                TransactResult::bad_reply,
                                3},
                      RetryCase{{PacketAction::refuse, PacketAction::refuse, PacketAction::refuse},
                                TransactResult::refused,
                                3},
                      RetryCase{{PacketAction::refuse, PacketAction::drop, PacketAction::drop},
                                TransactResult::no_reply,
                                3}));

TEST_F(TransactTest, RefusalLeavesTheReasonReadable) {
    PbxScript s;
    // A refusal is retried like any other failure, so three are needed; with only two the third
    // attempt would be answered.
    s.actions = {PacketAction::refuse, PacketAction::refuse, PacketAction::refuse};
    s.refusal_reason = 3;
    connect(s);
    EXPECT_EQ(write_records(link, 9, 2, 0, std::vector<std::uint16_t>{1, 2}),
              TransactResult::refused);
    EXPECT_EQ(refusal_reason(link), 3);
}

TEST_F(TransactTest, OffLineFailsAtOnceAndSendsNothing) {
    connect();
    // Only the recorded state changes while the line stays up, so it is the state alone that stops
    // the three calls below.
    link.console.link_state = LinkState::off_line;
    EXPECT_EQ(read_records(link, 3, 1, 0, 2), TransactResult::off_line);
    EXPECT_EQ(send_written_notice(link), SendResult::off_line);
    EXPECT_EQ(command_expect(link, "DAG", "OK").result, CommandResult::off_line);
    get_byte(link, 0);
    EXPECT_EQ(line.bytes_sent(), 0u);
}

TEST_F(TransactTest, ShortReplyCountsAsNoReply) {
    connect();
    peer.on_packet = [](ScriptedPeer& p, const packet::Bytes&) {
        const std::uint8_t cut[] = {10, 1, 0, 5};  // says ten bytes follow, four come
        p.send(cut);
    };
    // The missing bytes are awaited until the time-out, which is why a cut reply ends as no_reply
    // and not as bad_reply, after the usual three attempts.
    EXPECT_EQ(read_records(link, 3, 1, 0, 2), TransactResult::no_reply);
    EXPECT_EQ(peer.packets().size(), 3u);
}

// Words of the scripted PBX's reply to a read of `record`.
std::uint16_t scripted_word(std::uint8_t table, std::uint16_t record, int i) {
    // For table 3, record 40 and i = 3 this gives 768 + 40 + 3 = 811.
    return static_cast<std::uint16_t>(table * 256 + record + i);
}

TEST_F(TransactTest, PacketsThatDoNotFitAreDiscardedAndTheReplyAwaited) {
    connect();
    peer.on_packet = [](ScriptedPeer& p, const packet::Bytes& request) {
        const packet::Bytes reply = scripted_reply(request);
        // Data starts at byte 3 of a reply, after length, type and status. This packet is well
        // formed and of the right type, but holds one word where four were asked for.
        p.send(packet::accepted_reply(request[1], std::span(reply).subspan(3, 2)));  // one word
        // Here the size is right, with eight bytes for four words, and only the type is wrong.
        p.send(packet::accepted_reply(5, std::span(reply).subspan(3, 8)));           // another type
        p.send(reply, 1s);
    };
    EXPECT_EQ(read_records(link, 3, 40, 0, 4), TransactResult::accepted);
    // The fitting reply comes after 1 s, well inside the 5 s time-out, so discarding the two
    // others must not cost a new attempt.
    EXPECT_EQ(peer.packets().size(), 1u);
    EXPECT_EQ(reply_words(link).size(), 4u);
    EXPECT_EQ(reply_words(link)[3], scripted_word(3, 40, 3));
}

TEST_F(TransactTest, ALateReplyIsNeverTakenForTheNextRequest) {
    connect();
    int requests = 0;
    peer.on_packet = [&requests](ScriptedPeer& p, const packet::Bytes& request) {
        ++requests;
        // The first read's first attempt is answered 6 s late, its retry 100 ms after that; the
        // retry's answer is on its way when the next request goes out.
        const Nanos delay = requests == 1 ? 6s : requests == 2 ? 1100ms : 0s;
        p.send(scripted_reply(request), delay);
    };
    // The first attempt times out at about 5 s and the retry goes out. The answer to the first
    // attempt, due at 6 s, then serves for the retry because both asked for the same words.
    EXPECT_EQ(read_records(link, 3, 0, 0, 4), TransactResult::accepted);
    EXPECT_EQ(reply_words(link)[0], scripted_word(3, 0, 0));
    EXPECT_EQ(read_records(link, 3, 4, 0, 4), TransactResult::accepted);
    // The answer still owed to the first read has the same type and size as this one, so only the
    // words tell them apart: 772 is right, and 768 would be the old reply.
    EXPECT_EQ(reply_words(link)[0], scripted_word(3, 4, 0));
    // The owed reply is passed over without sending anything more: two packets for the first read
    // and one for the second.
    EXPECT_EQ(requests, 3);
}

TEST_F(TransactTest, ADrippingReplyHoldsAnAttemptOnlyUntilItsDeadline) {
    connect();
    peer.on_packet = [](ScriptedPeer& p, const packet::Bytes&) {
        // The first 0xFF announces 255 more bytes, and they arrive half a second apart. A time-out
        // that began anew with each byte would let one attempt run for over two minutes.
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t byte[] = {0xFF};
            p.send(byte, 500ms * i);
        }
    };
    const Nanos start = clock.now();
    EXPECT_EQ(read_records(link, 3, 0, 0, 100), TransactResult::no_reply);
    // Each attempt: the 5 s time-out plus twice the 0.26 s a 100-word reply takes at 9600 baud.
    EXPECT_LE(clock.now() - start, 3 * (5s + 600ms));
    EXPECT_EQ(peer.packets().size(), 3u);
}

TEST_F(TransactTest, F8BetweenAttemptsEndsATransactThatAllowsIt) {
    PbxScript s;
    // The two reads use up four of these six, so no request in this test is ever answered.
    s.actions = {PacketAction::drop, PacketAction::drop, PacketAction::drop,
                 PacketAction::drop, PacketAction::drop, PacketAction::drop};
    connect(s);
    // The key arrives during the 5 s wait of the first attempt and takes effect before the second,
    // so one packet has been sent.
    terminal.type_at(KEY_F8, clock.now() + 1s);
    EXPECT_EQ(read_records(link, 3, 0, 0, 4, OnF8::abort), TransactResult::aborted);
    EXPECT_EQ(peer.packets().size(), 1u);
    terminal.type_at(KEY_F8, clock.now() + 1s);
    EXPECT_EQ(read_records(link, 3, 0, 0, 4), TransactResult::no_reply);
    // Without OnF8::abort the key does not cut the attempts short, so three more packets join the
    // first.
    EXPECT_EQ(peer.packets().size(), 4u);
}

TEST_F(TransactTest, ARefusalWithAWrongChecksumIsABadReply) {
    connect();
    peer.on_packet = [](ScriptedPeer& p, const packet::Bytes& request) {
        packet::Bytes refusal = packet::refused_reply(request[1], packet::kReasonUnitNotInstalled);
        // With one bit of the checksum changed, the refusal may not be believed: it is retried,
        // and the result is bad_reply, not refused.
        refusal.back() ^= 0x40;
        p.send(refusal);
    };
    EXPECT_EQ(read_records(link, 3, 0, 0, 4), TransactResult::bad_reply);
    EXPECT_EQ(peer.packets().size(), 3u);
}

TEST_F(TransactTest, NoCarrierInPlaceOfAReplyThroughAModemEndsTheLink) {
    script_pbx(peer, {});
    peer.binary = true;
    go_on_line(LinkState::modem);
    ports.at(0)->set_xon_xoff(false);
    link.hayes_wait_mode = true;
    // A terminal server without a carrier line: the modem's words are all there is.
    peer.on_packet = [](ScriptedPeer& p, const packet::Bytes&) {
        p.line().send_text("\r\nNO CARRIER\r\n");
        // Back in text mode the peer collects the modem command that follows as a line; in binary
        // mode it would be taken for part of a packet.
        p.binary = false;
        p.on_line = [](ScriptedPeer& q, const std::string&) { q.say("OK"); };  // the reset
    };
    EXPECT_THROW(read_records(link, 3, 0, 0, 4), LinkLost);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    // The loss ends the request at once, with no second or third attempt.
    EXPECT_EQ(peer.packets().size(), 1u);
}

TEST_F(TransactTest, NoticeIsOnePacketWithoutWaiting) {
    connect();
    const Nanos start = clock.now();
    EXPECT_EQ(send_written_notice(link), SendResult::sent);
    // The virtual clock has not moved, so the call waited neither for a reply nor for a time-out.
    EXPECT_EQ(clock.now(), start);
    // The notice was sent without waiting, so this read gives the peer its turn on the line before
    // its packets are looked at.
    ports.at(0)->get_byte();
    ASSERT_EQ(peer.packets().size(), 1u);
    EXPECT_EQ(peer.packets()[0], (packet::Bytes{0x02, 0x0A, 0x0C}));
}

TEST_F(TransactTest, MemoryTypesFollowTheUnit) {
    connect();
    EXPECT_EQ(read_memory(link, 0x123456, 4, 1), TransactResult::accepted);
    const std::uint16_t words[] = {0xBEEF};
    EXPECT_EQ(write_memory(link, 0x10, words, 0), TransactResult::accepted);
    EXPECT_EQ(probe_unit(link, 1), TransactResult::accepted);
    ASSERT_EQ(peer.packets().size(), 3u);
    // Unit 1 is read with type 7 and unit 0 written with type 4, so for memory the type carries
    // the unit. The probe has one type, 8, and names the unit in its data.
    EXPECT_EQ(peer.packets()[0][1], 7);
    EXPECT_EQ(peer.packets()[1][1], 4);
    EXPECT_EQ(peer.packets()[2], (packet::Bytes{0x03, 0x08, 0x01, 0x0C}));
    EXPECT_EQ(std::string(reply_bytes(link).begin(), reply_bytes(link).end()), "LM7700-S Ver2.00");
}

TEST_F(TransactTest, TooManyWordsAreRefusedHereAndNothingIsSent) {
    connect();
    const std::vector<std::uint16_t> words(packet::kMaxWriteWords + 1, 0);
    // One word above the limit is turned down before anything goes out, and the result is
    // bad_reply although the PBX was never asked.
    EXPECT_EQ(write_records(link, 1, 0, 0, words), TransactResult::bad_reply);
    EXPECT_TRUE(peer.packets().empty());
}

TEST_F(TransactTest, LinkDeadBeforeAPacketShowsTheLossAndThrows) {
    connect();
    line.hang_up();
    EXPECT_THROW(read_records(link, 3, 1, 0, 2), LinkLost);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_EQ(trimmed_row(screen, 24), "ORVA Disconnection completed");
    // The state stands at the right end of the row, so the last eight characters are compared, the
    // length of "Off-line".
    EXPECT_EQ(trimmed_row(screen, 1).substr(trimmed_row(screen, 1).size() - 8), "Off-line");
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_FALSE(line.tool_open());
    EXPECT_TRUE(peer.packets().empty());
}

TEST_F(TransactTest, LinkLostDuringTheWaitForAReplyIsFoundAtTheNextAttempt) {
    PbxScript s;
    s.actions = {PacketAction::drop};
    connect(s);
    // The line goes dead inside the first attempt's wait, after its packet was dropped. It is
    // checked again before the retry, so only one packet is sent.
    peer.at(2s, [](LoopbackLine& l) { l.hang_up(); });
    EXPECT_THROW(read_records(link, 3, 1, 0, 2), LinkLost);
    EXPECT_EQ(peer.packets().size(), 1u);
    EXPECT_EQ(console.link_state, LinkState::off_line);
}

TEST_F(TransactTest, KeyReaderWatchesTheLineAndLeavesWhenItDies) {
    connect();
    // Only DSR falls and no byte arrives, so the key reader has to look at the line signals while
    // it waits.
    peer.at(3s, [](LoopbackLine& l) { l.set_dsr(false); });
    EXPECT_THROW(read_key(console), LinkLost);
    ASSERT_EQ(terminal.beep_times().size(), 1u);  // the error, shown soon after the loss
    EXPECT_GE(terminal.beep_times()[0], 3s);
    EXPECT_LT(terminal.beep_times()[0], 3s + 500ms);
    EXPECT_EQ(console.link_state, LinkState::off_line);
}

TEST_F(TransactTest, UnsolicitedNoCarrierThroughAModemEndsTheLinkAtTheKeyReader) {
    script_pbx(peer, {});
    go_on_line(LinkState::modem);
    // Nothing was asked of the PBX, so the modem's message can only be found by watching incoming
    // text during the wait for a key.
    peer.at(1s, [](LoopbackLine& l) { l.send_text("\r\nNO CARRIER\r\n"); });
    link.hayes_wait_mode = true;
    peer.on_line = [](ScriptedPeer& p, const std::string&) { p.say("OK"); };  // the reset
    EXPECT_THROW(read_key(console), LinkLost);
    EXPECT_FALSE(line.tool_open());
    // One reset is enough, since the peer answers the first with OK.
    EXPECT_EQ(std::count(peer.lines().begin(), peer.lines().end(), "ATZ"), 1);
}

class CommandTest : public TransactTest {
  protected:
    // Unlike connect(), this leaves the peer in text mode, so commands reach on_line as lines.
    void connect_text(std::function<std::string(const std::string&)> reply) {
        PbxScript s;
        s.command_reply = std::move(reply);
        script_pbx(peer, std::move(s));
        go_on_line();
    }
};

TEST_F(CommandTest, RepliesAreJudgedByTheirStart) {
    connect_text([](const std::string& c) { return c == "T1" ? "OK 12" : "ERROR"; });
    const CommandReply ok = command_ok_er(link, "T1", "OK", "ER");
    EXPECT_EQ(ok.result, CommandResult::accepted);
    EXPECT_EQ(ok.text, "OK 12");
    const CommandReply refused = command_ok_er(link, "T2", "OK", "ER");
    EXPECT_EQ(refused.result, CommandResult::refused);
    EXPECT_EQ(refused.text, "ERROR");
    // A reply that starts with the refusal text is a definite answer, so the command is sent once.
    EXPECT_EQ(std::count(peer.lines().begin(), peer.lines().end(), "T2"), 1);  // not repeated
    const CommandReply other = command_expect(link, "T2", "OK");
    EXPECT_EQ(other.result, CommandResult::other_reply);
    EXPECT_EQ(other.text, "ERROR");
    // command_expect() knows only the accepted start, so ERROR is neither success nor refusal and
    // the command is tried three times: 1 + 3 = 4.
    EXPECT_EQ(std::count(peer.lines().begin(), peer.lines().end(), "T2"), 4);
}

TEST_F(CommandTest, NoReplyIsTriedThreeTimesWithinTheReplyTimeOut) {
    connect_text([](const std::string&) { return ""; });
    // Without a handler the peer still records the lines it receives but answers none, so the
    // attempts can be counted.
    peer.on_line = nullptr;
    const Nanos start = clock.now();
    const CommandReply r = command_expect(link, "T", "OK");
    EXPECT_EQ(r.result, CommandResult::no_reply);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(peer.lines().size(), 3u);
    EXPECT_LE(clock.now() - start, 3 * 5s + 1s);
}

TEST_F(CommandTest, ALateReplyIsNeverTakenForTheNextCommand) {
    script_pbx(peer, {});
    go_on_line();
    int commands = 0;
    peer.on_line = [&commands](ScriptedPeer& p, const std::string& text) {
        ++commands;
        // The first try of T1 is answered 6 s late, its second try 100 ms after that, while the
        // next command would already be waiting.
        const Nanos delay = commands == 1 ? 6s : commands == 2 ? 1100ms : 0s;
        p.say("OK " + text, delay);
    };
    EXPECT_EQ(command_expect(link, "T1", "OK").text, "OK T1");
    // Both answers to T1 also begin with OK, so judging by the start alone would accept the one
    // still owed; the full text shows which command was answered.
    EXPECT_EQ(command_expect(link, "T2", "OK").text, "OK T2");
    EXPECT_EQ(commands, 3);
}

TEST_F(CommandTest, NoCarrierAsAReplyEndsTheLinkEvenOnADirectLine) {
    connect_text([](const std::string&) { return "NO CARRIER"; });
    // The text is taken as a lost link before it is judged as a reply, so the call throws instead
    // of returning a result.
    EXPECT_THROW(command_exchange(link, "T"), LinkLost);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_FALSE(line.tool_open());
}

TEST_F(TransactTest, RandomRepliesNeverOverrunOrHang) {
    // The fixed seed gives the same replies in each run, so a failure can be repeated.
    std::mt19937 rng(4242);
    connect();
    peer.on_packet = [&rng](ScriptedPeer& p, const packet::Bytes&) {
        // Up to 299 bytes are sent, more than the 255 that one length byte can announce.
        packet::Bytes junk(rng() % 300);
        for (auto& b : junk) b = static_cast<std::uint8_t>(rng());
        // About a third of the replies get a length byte made from their real size, so that some
        // pass the length check and the later checks are tried too.
        if (!junk.empty() && rng() % 3 == 0) junk[0] = static_cast<std::uint8_t>(junk.size() - 1);
        p.send(junk, std::chrono::milliseconds(rng() % 2000));
    };
    for (int round = 0; round < 200; ++round) {
        // A length byte and 255 more bytes fill at most 256 places. The rest is marked anew each
        // round, so a byte written beyond them is noticed in the round that wrote it.
        std::fill(link.response_buffer.begin() + 256, link.response_buffer.end(), 0xA5);
        const Nanos start = clock.now();
        const TransactResult r = read_records(link, 1, 0, 0, 4);
        EXPECT_TRUE(r == TransactResult::accepted || r == TransactResult::refused ||
                    r == TransactResult::no_reply || r == TransactResult::bad_reply);
        // Three attempts, and before them up to three late replies owed by the last request.
        EXPECT_LE(clock.now() - start, 6 * (5s + 1s));
        for (std::size_t i = 256; i < link.response_buffer.size(); ++i)
            ASSERT_EQ(link.response_buffer[i], 0xA5);
    }
}

}  // namespace
}  // namespace e7700::testing

#include "link/block_transfer.h"

namespace e7700::testing {
namespace {

TEST_F(TransactTest, SingleRecordBlockIsOneCommandAndAChunkWithoutAUsableAnswerFailsTheBlock) {
    PbxScript s;
    // The first action answers the single-record block, and the other three spoil all attempts for
    // the first chunk of the second block.
    s.actions = {PacketAction::answer, PacketAction::corrupt_checksum,
                 PacketAction::corrupt_checksum, PacketAction::corrupt_checksum};
    connect(s);
    SystemDataImage image;
    const int single = find_block(0x04);
    EXPECT_EQ(read_block(link, image, single), BlockResult::transferred);
    EXPECT_EQ(peer.packets().size(), 1u);
    // Table 4, record 0 and word 6 give 4 * 256 + 6 = 0x0406.
    EXPECT_EQ(image.block_words(kDataBlocks[single])[6], 0x0406);
    // Block 0x02: five chunks of twenty records; the first chunk's replies are all bad.
    const int index = find_block(0x02);
    const DataBlock& b = kDataBlocks[index];
    // The marker shows whether a failed read touches the image; it must still be there afterwards.
    image.block_words(b).set(0, 0x7777);
    EXPECT_EQ(read_block(link, image, index), BlockResult::communication_error);
    EXPECT_EQ(peer.packets().size(), 1u + 3u);  // no chunk after it is asked for
    EXPECT_EQ(image.block_words(b)[0], 0x7777);
    EXPECT_EQ(terminal.beeps(), 1);
}

}  // namespace
}  // namespace e7700::testing
