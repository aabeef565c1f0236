// SPDX-License-Identifier: MIT
// Faults on request, reply delay and pacing by the baud rate.
#include <gtest/gtest.h>

#include "sim/reason_codes.h"
#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

using packet::ReplyOutcome;

// Sets up one fault plan per test, logs a line in and checks which packets get lost, bent, held
// back or refused, and that service afterwards is as expected. Faults that name a packet count
// from 1 and start with the first binary packet, so the text login does not use any up. Waiting
// happens on the simulated clock, so long timeouts cost no real time. The last tests check the
// trace output itself: its decoding, its escaping and its size limit.
std::unique_ptr<SimLine> logged_in(SimPbx& sim, const FaultPlan& faults, unsigned baud = 0) {
    auto settings = default_settings();
    settings.faults = faults;
    settings.baud = baud;
    auto line = std::make_unique<SimLine>(sim, settings);
    EXPECT_TRUE(line->login_to_binary());
    return line;
}

TEST(Faults, DroppedReplyThenTheNextIsAnswered) {
    SimPbx sim;
    FaultPlan faults;
    // Only the second reply is lost: request 1 is answered, request 2 runs into its timeout, and
    // request 3 is answered again without a new login.
    faults.drop_reply = {2};
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    EXPECT_TRUE(client.exchange(packet::clock_read_request()));
    EXPECT_FALSE(client.exchange(packet::clock_read_request(), 30s));
    EXPECT_TRUE(client.exchange(packet::clock_read_request()));  // the tool's retry
}

TEST(Faults, CorruptedChecksumIsSeenByTheReplyCheck) {
    SimPbx sim;
    FaultPlan faults;
    faults.corrupt_checksum = {1};
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    auto reply = client.exchange(packet::record_read_request(0x03, 0, 0, 4));
    // The packet arrives complete, because its length byte is intact. The damage shows only when
    // check_reply compares the checksum, so a caller that skips the check would take the data as
    // good.
    ASSERT_TRUE(reply);
    EXPECT_EQ(packet::check_reply(*reply).status, packet::kStatusChecksumWrong);
    reply = client.exchange(packet::record_read_request(0x03, 0, 0, 4));
    EXPECT_EQ(packet::check_reply(*reply).status, 0);
}

TEST(Faults, RefusedTableWithItsCode) {
    SimPbx sim;
    FaultPlan faults;
    // Each table carries its own reason code, which comes back as the status of the reply. One
    // entry is tried with a read and the other with a write; table 0x03 is not listed and must
    // still be served.
    faults.refused_tables = {{0x05, static_cast<std::uint8_t>(Reason::TableRefused)},
                             {0x45, packet::kReasonUnitNotInstalled}};
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    auto check = packet::check_reply(*client.exchange(packet::record_read_request(0x05, 0, 0, 5)));
    EXPECT_EQ(check.outcome, ReplyOutcome::Refused);
    EXPECT_EQ(check.status, static_cast<int>(Reason::TableRefused));
    const std::uint16_t word[] = {1};
    check = packet::check_reply(*client.exchange(packet::record_write_request(0x45, 0, 0, word)));
    EXPECT_EQ(check.status, packet::kReasonUnitNotInstalled);
    check = packet::check_reply(*client.exchange(packet::record_read_request(0x03, 0, 0, 5)));
    EXPECT_EQ(check.outcome, ReplyOutcome::Accepted);
}

TEST(Faults, StallAfterPacketsSilencesEverything) {
    SimPbx sim;
    FaultPlan faults;
    // Two packets are answered, then nothing is, not even the request to leave binary mode. Unlike
    // close_after, the line itself stays open, so the caller notices the fault only through its
    // timeouts.
    faults.stall_after = 2;
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    EXPECT_TRUE(client.exchange(packet::clock_read_request()));
    EXPECT_TRUE(client.exchange(packet::clock_read_request()));
    EXPECT_FALSE(client.exchange(packet::clock_read_request(), 60s));
    EXPECT_FALSE(client.exchange(packet::end_binary_mode_request(), 60s));
    EXPECT_FALSE(client.line->closed());
}

// Two lost writes of a word, a read between them served; the third write is applied.
TEST(Faults, DroppedWritesAreNeitherAppliedNorAnswered) {
    SimPbx sim;
    FaultPlan faults;
    // The count covers writes only. The read between the two lost writes is answered and does not
    // use up one of them.
    faults.drop_writes = 2;
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    const std::uint16_t before = sim.pbx.data().record_words(SystemDataImage::block(0x04), 0)[0];
    const std::uint16_t word[] = {0x1234};
    const auto write = packet::record_write_request(0x04, 0, 0, word);
    EXPECT_FALSE(client.exchange(write, 30s));
    EXPECT_TRUE(client.exchange(packet::record_read_request(0x04, 0, 0, 1)));
    EXPECT_FALSE(client.exchange(write, 30s));
    // Compared with the value taken before the first write, this shows that the write itself was
    // lost. Missing replies alone would also fit a write that was applied but not acknowledged.
    EXPECT_EQ(sim.pbx.data().record_words(SystemDataImage::block(0x04), 0)[0], before);
    const auto reply = client.exchange(write);
    ASSERT_TRUE(reply);
    EXPECT_EQ(packet::check_reply(*reply).outcome, ReplyOutcome::Accepted);
    EXPECT_EQ(sim.pbx.data().record_words(SystemDataImage::block(0x04), 0)[0], 0x1234);
}

TEST(Faults, CloseAfterPacketsDropsTheLineAfterItsReply) {
    SimPbx sim;
    FaultPlan faults;
    // The third packet is still answered in full and the line closes after it, so the exchange
    // succeeds and closed() turns true only then.
    faults.close_after = 3;
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(client.exchange(packet::clock_read_request()));
    EXPECT_FALSE(client.line->closed());
    EXPECT_TRUE(client.exchange(packet::clock_read_request()));
    EXPECT_TRUE(client.line->closed());
    // Nothing more is taken, and the terminal is free for the next line.
    EXPECT_FALSE(client.exchange(packet::clock_read_request(), 30s));
    // This line has its own terminal number. Its login can succeed only if the closed session has
    // given up the single login the PBX allows.
    SimLine next(sim, default_settings(), 2);
    EXPECT_TRUE(next.login_to_binary());
}

TEST(Faults, ReplyDelayHoldsEveryReply) {
    SimPbx sim;
    FaultPlan faults;
    faults.reply_delay = 1500ms;
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    // The reply is late, not lost: nothing has come after 1400 ms, and the further 200 ms reach
    // past the delay of 1500 ms.
    EXPECT_FALSE(client.exchange(packet::clock_read_request(), 1400ms));
    EXPECT_TRUE(client.read_packet(200ms));
}

TEST(Faults, BaudRatePacesEverythingSent) {
    SimPbx sim;
    const auto owner = logged_in(sim, {}, 1200);
    auto& client = *owner;
    client.run_for(100ms);  // the LF of the last "OK" is still on its way
    // The count of pending bytes below must include the reply alone, so what is left of the login
    // is thrown away first.
    client.pending().clear();
    // 100 words: 204 bytes at 120 bytes a second take 1.7 s.
    const Nanos start = sim.clock.now();
    client.send(packet::record_read_request(0xC3, 0, 0, 100));
    client.run_for(1690ms);
    // 1690 ms divided by 8.33 ms is 202.8, so 202 whole bytes have arrived. The reply is 4 bytes
    // of frame and 200 of data, and the last two come within the next 10 ms.
    EXPECT_EQ(client.pending().size(), 202u);  // a byte every 8.33 ms
    const auto reply = client.read_packet(100ms);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->size(), 204u);
    EXPECT_GE(sim.clock.now() - start, 1699ms);
}

TEST(Faults, LateReplyHoldsTheRepliesBehindIt) {
    SimPbx sim;
    FaultPlan faults;
    // Reply 1 is held for 6 s. Replies keep their order, so the second one, though ready at once,
    // must wait behind it.
    faults.late_reply = {{1, 6s}};
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    const Nanos start = sim.clock.now();
    EXPECT_FALSE(client.exchange(packet::record_read_request(0x03, 0, 0, 4), 5s));
    client.send(packet::record_read_request(0x03, 1, 0, 2));  // answered at once, but queued
    const auto late = client.read_packet(2s);
    // One millisecond is enough only because this reply was already queued and follows the late
    // one directly.
    const auto next = client.read_packet(1ms);
    ASSERT_TRUE(late && next);
    EXPECT_GE(sim.clock.now() - start, 6s);
    // The length byte tells the replies apart. It counts type, status and checksum, 3 bytes, and
    // two bytes for each word, but not itself: 11 for four words, 7 for two.
    EXPECT_EQ((*late)[0], 3 + 8);
    EXPECT_EQ((*next)[0], 3 + 4);
}

// One bent reply: the fault to set, the request that meets it and the exact bytes expected back.
// The fault is a plain function pointer, so the lambdas given for it must not capture anything.
struct MalformedCase {
    const char* name;
    void (*fault)(FaultPlan&);
    packet::Bytes request;
    packet::Bytes reply;  // as it arrives
};

class MalformedReply : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReply, ComesAsAskedAndTheNextIsWhole) {
    SimPbx sim;
    FaultPlan faults;
    GetParam().fault(faults);
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    EXPECT_EQ(client.exchange(GetParam().request), GetParam().reply);
    // The fault is set for reply 1 only, so the same request sent again must get a reply of the
    // proper shape.
    const auto again = client.exchange(GetParam().request);
    ASSERT_TRUE(again);
    EXPECT_TRUE(packet::reply_fits(GetParam().request, *again));
}

const packet::Bytes kRead = packet::record_read_request(0x03, 0, 0, 3);
const std::uint16_t kWord[] = {0x1234};
const packet::Bytes kWrite = packet::record_write_request(0x04, 0, 0, kWord);

// The bent replies still have a matching length and checksum, so a checksum test alone does not
// reveal them. In the short read 05 + 01 + 00 + 02 + A1 gives A9. The foreign reply answers a
// write with type 01, which is that of a record read. The case names become part of the test
// names, where googletest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedReply,
    ::testing::Values(
        // The three extension-number words of jack 1 (0x02A1 first): one of them is left.
        MalformedCase{"short_read", [](FaultPlan& f) { f.short_reply = {1}; }, kRead,
                      packet::Bytes{0x05, 0x01, 0x00, 0x02, 0xA1, 0xA9}},
        MalformedCase{"short_write", [](FaultPlan& f) { f.short_reply = {1}; }, kWrite,
                      packet::Bytes{0x02, 0x00, 0x02}},
        MalformedCase{"foreign", [](FaultPlan& f) { f.foreign_reply = {1}; }, kWrite,
                      packet::Bytes{0x03, 0x01, 0x00, 0x04}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Faults, DrippingReplyLeavesAByteAtATime) {
    SimPbx sim;
    FaultPlan faults;
    faults.drip_reply = {{1, 500ms}};
    const auto owner = logged_in(sim, faults);
    auto& client = *owner;
    client.send(packet::record_read_request(0x03, 0, 0, 3));
    client.run_for(1200ms);
    EXPECT_EQ(client.pending().size(), 3u);  // at 0, 0.5 and 1 s
    // The bytes already pending count towards the packet. The tenth byte leaves at 4.5 s, which is
    // 3.3 s from here and within the budget.
    const auto reply = client.read_packet(5s);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->size(), 10u);
}

TEST(Faults, TraceShowsDecodedRequestsAndReplies) {
    SimPbx sim;
    const auto owner = logged_in(sim, {});
    auto& client = *owner;
    client.exchange(packet::record_read_request(0x25, 300, 0, 8));
    std::vector<std::string> packets;
    // The login leaves events of other kinds in the trace. Of the packet kind there must be
    // exactly two, the request and then its reply.
    for (const auto& e : sim.trace.events)
        if (e.kind == "packet") packets.push_back(to_json_line(e));
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_NE(packets[0].find("\"dir\":\"rx\""), std::string::npos);
    // Record 300 travels as 01 2C, high byte first. The last byte is the sum of those before it:
    // 07 + 01 + 25 + 01 + 2C + 00 + 08 = 62, all in hex.
    EXPECT_NE(packets[0].find("\"hex\":\"07 01 25 01 2C 00 08 62\""), std::string::npos);
    EXPECT_NE(packets[0].find("\"name\":\"record read\",\"table\":37,\"record\":300,\"offset\":0,"
                              "\"words\":8"),
              std::string::npos)
        << packets[0];
    // Eight words make 16 data bytes; the frame around them is not counted.
    EXPECT_NE(packets[1].find("\"status\":\"accepted\",\"data_bytes\":16"), std::string::npos)
        << packets[1];
}

}  // namespace
}  // namespace e7700::sim::testing

namespace e7700::sim::testing {
namespace {

TEST(Trace, JsonStringsEscapeQuotesControlAndHighBytes) {
    EXPECT_EQ(json_string("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(json_string(std::string("\r\n\x01\xFF", 4)), "\"\\u000D\\u000A\\u0001\\u00FF\"");
    TraceEvent e;
    e.time = 1'500'000'000ns;
    e.session = 3;
    e.direction = Direction::Received;
    e.kind = "line";
    e.text = "ECS OF";
    // The second argument is the zero point of the time column: 1.5 s less 0.5 s is written as
    // 1.000000.
    EXPECT_EQ(
        to_json_line(e, 500'000'000ns),
        "{\"t\":1.000000,\"session\":3,\"dir\":\"rx\",\"kind\":\"line\",\"text\":\"ECS OF\"}");
}

}  // namespace
}  // namespace e7700::sim::testing

namespace e7700::sim::testing {
namespace {

TEST(Trace, FileStopsAtItsLimitAndSaysSo) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    constexpr std::uint64_t kLimit = 4096;
    JsonLinesTrace trace(file, Nanos(0), kLimit);
    TraceEvent e;
    e.kind = "bytes";
    e.bytes = packet::Bytes(40, 0x7E);
    // A thousand events of 40 bytes each are far more than 4096 bytes of text, so the limit is
    // certain to be met within the loop.
    for (int i = 0; i < 1000; ++i) trace.record(e);
    EXPECT_TRUE(trace.stopped());
    std::fflush(file);
    const long size = std::ftell(file);
    EXPECT_LE(size, static_cast<long>(kLimit));
    // The trace should fill most of its allowance: it may stop early to leave room for the closing
    // notice, but by less than 512 bytes.
    EXPECT_GT(size, static_cast<long>(kLimit) - 512);
    std::string text(static_cast<std::size_t>(size), '\0');
    // C requires a flush or a repositioning between writing and reading on one stream; this also
    // moves back to the start.
    std::rewind(file);
    ASSERT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
    // The text ends with a newline, so the search starts one character before it; otherwise it
    // would find that final newline and the last line would come out empty.
    const auto last_line = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_NE(last_line.find("trace stopped: size limit reached"), std::string::npos) << last_line;
}

}  // namespace
}  // namespace e7700::sim::testing
