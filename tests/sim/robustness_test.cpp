// SPDX-License-Identifier: MIT
// Bad input from the peer: garbage, truncated packets, absurd lengths, very long lines, a
// peer that vanishes or never reads. The PBX answers or ignores as documented, never crashes
// and never grows without bound.
#include <gtest/gtest.h>

#include <random>

#include "sim/reason_codes.h"
#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

using packet::ReplyOutcome;

TEST(BadInput, TruncatedPacketIsDroppedAfterSilence) {
    SimPbx sim;
    SimLine client(sim);
    ASSERT_TRUE(client.login_to_binary());
    const auto request = packet::record_read_request(0x03, 0, 0, 2);
    client.send(std::span(request).first(5));
    EXPECT_FALSE(client.read_packet(1s));
    client.run_for(PacketAssembler::kByteTimeout);
    const auto reply = client.exchange(request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(packet::check_reply(*reply).outcome, ReplyOutcome::Accepted);
}

TEST(BadInput, AbsurdLengthsAreIgnoredOrRefused) {
    SimPbx sim;
    SimLine client(sim);
    ASSERT_TRUE(client.login_to_binary());
    // Length bytes 0 and 1 cannot start a packet: ignored, the next byte starts one.
    client.send(packet::Bytes{0x00, 0x01, 0x00});
    auto reply = client.exchange(packet::clock_read_request());
    ASSERT_TRUE(reply);
    EXPECT_EQ(packet::check_reply(*reply).outcome, ReplyOutcome::Accepted);
    // The longest packet there is, full of garbage: refused (its checksum is wrong).
    packet::Bytes longest(256, 0xA5);
    longest[0] = 0xFF;
    longest[255] = 0x00;
    reply = client.exchange(longest);
    ASSERT_TRUE(reply);
    EXPECT_EQ(packet::check_reply(*reply).status, static_cast<int>(Reason::BadChecksum));
    // A well-formed record write of the greatest length: accepted.
    const std::vector<std::uint16_t> words(packet::kMaxWriteWords, 0x2020);
    reply = client.exchange(packet::record_write_request(0xC3, 0, 0, words));
    ASSERT_TRUE(reply);
    EXPECT_EQ(packet::check_reply(*reply).outcome, ReplyOutcome::Accepted);
}

TEST(BadInput, PeerVanishingMidPacketFreesTheTerminal) {
    SimPbx sim;
    {
        SimLine client(sim, default_settings(), 1);
        ASSERT_TRUE(client.login_to_binary());
        client.send(packet::Bytes{0x07, 0x01, 0x25});
        client.line->hang_up(sim.clock.now());
        EXPECT_TRUE(client.line->closed());
        client.run_for(10s);
        EXPECT_TRUE(client.pending().empty());
        EXPECT_EQ(client.line->next_event_time(), std::nullopt);
    }
    SimLine next(sim, default_settings(), 2);
    EXPECT_TRUE(next.login_to_binary());
}

TEST(BadInput, PeerThatNeverReadsCannotFillTheQueue) {
    SimPbx sim;
    auto settings = default_settings();
    settings.baud = 300;
    SimLine client(sim, settings);
    // Every empty line asks for the greeting again; nobody takes what is sent.
    const std::string lines(20'000, '\r');
    client.send(lines);
    client.run_for(3000s);
    EXPECT_LE(client.pending().size(), Transmitter::kCapacity);
    EXPECT_GT(client.pending().size(), Transmitter::kCapacity - 100);
    const auto full = std::count_if(
        sim.trace.events.begin(), sim.trace.events.end(),
        [](const TraceEvent& e) { return e.text == "output queue full: bytes dropped"; });
    EXPECT_GT(full, 0);
}

TEST(BadInput, MemoryWritesStopAtTheirBudget) {
    SimPbx sim;
    SimLine client(sim);
    ASSERT_TRUE(client.login_to_binary());
    const std::uint16_t word[] = {0x1234};
    std::size_t accepted = 0;
    int last_status = 0;
    for (std::uint32_t page = 0x1000; page < 0x1000 + UnitMemory::kMaxPages + 10; ++page) {
        const auto reply = client.exchange(packet::memory_write_request(1, page * 256, word));
        ASSERT_TRUE(reply);
        const auto check = packet::check_reply(*reply);
        if (check.outcome == ReplyOutcome::Accepted) ++accepted;
        last_status = check.status;
    }
    EXPECT_LE(sim.pbx.memory(1).page_count(), UnitMemory::kMaxPages);
    EXPECT_LT(accepted, UnitMemory::kMaxPages);
    EXPECT_EQ(last_status, static_cast<int>(Reason::MemoryFull));
    // Pages already kept can still be written.
    const auto reply = client.exchange(packet::memory_write_request(1, 0x1000 * 256 + 2, word));
    EXPECT_EQ(packet::check_reply(*reply).outcome, ReplyOutcome::Accepted);
}

// Seeded random streams into every state, in random pieces at random times.
struct Stream {
    const char* name;
    bool modem;
    int login_steps;  // 0 greeting, 1 password, 2 commands, 3 binary
};

class RandomInput : public ::testing::TestWithParam<Stream> {};

TEST_P(RandomInput, NeverCrashesAndStaysBounded) {
    const auto p = GetParam();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SimPbx sim;
        auto settings = default_settings();
        settings.modem.enabled = p.modem;
        settings.baud = seed % 2 ? 0 : 9600;
        SimLine client(sim, settings);
        if (p.modem) {
            client.send("ATD\r");
            client.run_for(5s);
        }
        if (p.login_steps >= 1) client.send_line("");
        if (p.login_steps >= 2) client.send_line(kTestPassword);
        if (p.login_steps >= 3) client.send_line("PRG");
        client.run_for(2s);

        std::mt19937 random(seed);
        std::size_t sent = 0;
        std::size_t received = 0;
        while (sent < 30'000) {
            packet::Bytes chunk(random() % 300);
            for (auto& b : chunk) {
                // Mostly bytes that matter to the parsers: lengths, CR, LF, '+', letters.
                const std::uint8_t interesting[] = {0x02, 0x03, 0x07, 0x0A, 0x0B, 0x0D,
                                                    '+',  'A',  'T',  'D',  0xFF, 0x00};
                b = random() % 3 ? static_cast<std::uint8_t>(random())
                                 : interesting[random() % sizeof interesting];
            }
            client.send(chunk);
            sent += chunk.size();
            client.run_for(std::chrono::milliseconds(random() % 3000));
            received += client.pending().size();
            client.pending().clear();
            ASSERT_LE(client.line->next_event_time().value_or(sim.clock.now()),
                      sim.clock.now() + 60s);
        }
        EXPECT_LE(sim.pbx.memory(0).page_count(), UnitMemory::kMaxPages);
        EXPECT_LE(sim.pbx.memory(1).page_count(), UnitMemory::kMaxPages);
        // At most one answer per line or packet: bounded by what was sent, times the
        // longest answer (a greeting, or a 126-word reply).
        EXPECT_LE(received, sent * 256);
        client.line->hang_up(sim.clock.now());
        EXPECT_TRUE(client.line->closed());
    }
}

INSTANTIATE_TEST_SUITE_P(States, RandomInput,
                         ::testing::Values(Stream{"greeting", false, 0},
                                           Stream{"password", false, 1},
                                           Stream{"commands", false, 2}, Stream{"binary", false, 3},
                                           Stream{"modem_command", true, -1},
                                           Stream{"modem_binary", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e7700::sim::testing
