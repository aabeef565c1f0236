// SPDX-License-Identifier: MIT
// The binary packets: tables, units, clock, memory, versions, refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/reason_codes.h"
#include "sim/sim_harness.h"

namespace e7700::sim::testing {
namespace {

using packet::ReplyOutcome;
using ::testing::ElementsAre;

struct Outcome {
    ReplyOutcome outcome;
    int status;
};

// Silence and a reply that is too short both come out as TooShort. Silence gets the status -99, so
// a lost reply fails the caller's comparison instead of dereferencing an empty optional.
Outcome outcome_of(const std::optional<packet::Bytes>& reply) {
    if (!reply) return {ReplyOutcome::TooShort, -99};
    const auto c = packet::check_reply(*reply);
    return {c.outcome, c.status};
}

// sim stands before client because members are built in the order of declaration and the client is
// constructed from sim. TEST_F uses the default argument, so these tests run with both units
// installed.
class Packets : public ::testing::Test {
  protected:
    explicit Packets(Units units = Units::Both) : sim(units), client(sim) {}
    // A fatal failure here makes GoogleTest skip the test body, so the tests may take the binary
    // mode as given.
    void SetUp() override { ASSERT_TRUE(client.login_to_binary()); }
    Outcome ask(const packet::Bytes& request) { return outcome_of(client.exchange(request)); }

    SimPbx sim;
    SimLine client;
};

TEST_F(Packets, DescribedReadRequestGetsTheWordsOfTheRecords) {
    // 0x25 is the caller ID table of 500 records of 8 words; record 300 is factory-empty.
    const std::uint16_t words[] = {0x1234, 0x5678, 0x9ABC, 0xDEF0, 1, 2, 3, 4};
    ASSERT_EQ(ask(packet::record_write_request(0x25, 300, 0, words)).outcome,
              ReplyOutcome::Accepted);
    // Written out by hand, so the layout does not rest on the packet builder. 0x07 counts the
    // bytes after it; then come type 0x01, table 0x25, record 0x012C (300), word offset 0 and 8
    // words. The last byte is the sum of the others: 0x07 + 0x01 + 0x25 + 0x01 + 0x2C + 0x00 +
    // 0x08 = 0x62.
    const packet::Bytes request = {0x07, 0x01, 0x25, 0x01, 0x2C, 0x00, 0x08, 0x62};
    const auto reply = client.exchange(request);
    ASSERT_TRUE(reply);
    // The length byte leaves itself out: 3 for type, status and checksum, 16 for eight words of
    // two bytes.
    EXPECT_EQ((*reply)[0], 3 + 16);
    EXPECT_THAT(reply_words(*reply), ::testing::ElementsAreArray(words));
    // Stored in the image little-endian, at the record's place.
    const auto& b = SystemDataImage::block(0x25);
    // Looks into the image itself: a byte swap made both on writing and on reading would cancel
    // out in the reply.
    EXPECT_EQ(sim.pbx.data().word(b.record_offset(300)), 0x1234);
}

TEST_F(Packets, RangesSpanRecordsAndHonourTheWordOffset) {
    // Block 0x05: 128 records of 5 words (names). Write 7 words from record 10, word 3.
    const std::uint16_t words[] = {1, 2, 3, 4, 5, 6, 7};
    // With 5 words to a record, the values 1 and 2 land at offsets 3 and 4 of record 10, and 3 to
    // 7 fill record 11.
    ASSERT_EQ(ask(packet::record_write_request(0x05, 10, 3, words)).outcome,
              ReplyOutcome::Accepted);
    // 15 words are records 10, 11 and 12 whole, so the check also covers the three words before
    // the written range and the five after it. 0x2020 is two ASCII spaces.
    const auto reply = client.exchange(packet::record_read_request(0x05, 10, 0, 15));
    ASSERT_TRUE(reply);
    EXPECT_THAT(reply_words(*reply), ElementsAre(0x2020, 0x2020, 0x2020, 1, 2, 3, 4, 5, 6, 7,
                                                 0x2020, 0x2020, 0x2020, 0x2020, 0x2020));
}

TEST_F(Packets, FactoryDataReadsAsTheToolExpects) {
    // Extension numbers: port 0 (jack 1 telephone) is 101 on leading entry 0 ("1").
    auto reply = client.exchange(packet::record_read_request(0x03, 0, 0, 4));
    ASSERT_TRUE(reply);
    EXPECT_THAT(reply_words(*reply), ElementsAre(0x02A1, 0x12A1, 0x02A2, 0x12A2));
    // Leading-digit table: "1", "2", "3", then empty entries.
    reply = client.exchange(packet::record_read_request(0x08, 0, 0, 4));
    ASSERT_TRUE(reply);
    EXPECT_THAT(reply_words(*reply), ElementsAre(0x11FF, 0x12FF, 0x13FF, 0x0FFF));
    // A released dial-number pool record: 0x60 then 0xFF (image byte order).
    reply = client.exchange(packet::record_read_request(0xC3, 799, 0, 5));
    ASSERT_TRUE(reply);
    EXPECT_THAT(reply_words(*reply), ElementsAre(0xFF60, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF));
}

TEST_F(Packets, EveryBlockCanBeReadWholeInItsChunks) {
    for (const auto& b : kDataBlocks) {
        // Whole steps work only while record_count is a multiple of chunk; a remainder would make
        // the last request run past the table and be refused.
        for (std::size_t r = 0; r < b.record_count(); r += b.chunk) {
            const auto count = static_cast<std::uint8_t>(b.chunk * b.words_per_record);
            const auto reply = client.exchange(
                packet::record_read_request(b.id, static_cast<std::uint16_t>(r), 0, count));
            ASSERT_TRUE(reply) << int(b.id);
            ASSERT_EQ(outcome_of(reply).outcome, ReplyOutcome::Accepted) << int(b.id) << " " << r;
            const auto words = reply_words(*reply);
            // The loop below runs over the words received, so without this check a short reply
            // would pass.
            ASSERT_EQ(words.size(), count);
            for (std::size_t i = 0; i < words.size(); ++i)
                ASSERT_EQ(words[i], sim.pbx.data().word(b.record_offset(r) + 2 * i));
        }
    }
}

TEST_F(Packets, RefusalsCarryTheirReason) {
    struct Case {
        const char* what;
        packet::Bytes request;
        Reason reason;
    };
    // Takes the packet by value and appends a valid checksum, so that the refusal comes from the
    // type or the length and not from the sum.
    auto with_sum = [](packet::Bytes b) {
        b.push_back(packet::checksum(b));
        return b;
    };
    const std::vector<std::uint16_t> words(124, 0);
    // Several cases sit just past a limit. Record 499 is the last and has 8 words, so 9 are too
    // many. 127 words need a length byte of 3 + 254 = 257, over the 255 it can hold. Two words
    // from 0xFFFFFE would put the second at 0x1000000, beyond 24 bits. The first case ends in 0x00
    // where 0x02 + 0x03 calls for 0x05.
    const Case cases[] = {
        {"bad checksum", {0x02, 0x03, 0x00}, Reason::BadChecksum},
        {"type 12", with_sum({0x02, 0x0C}), Reason::UnknownType},
        {"type 0xFF", with_sum({0x02, 0xFF}), Reason::UnknownType},
        {"clock read with a byte", with_sum({0x03, 0x03, 0x00}), Reason::BadLength},
        {"table 0x0B", packet::record_read_request(0x0B, 0, 0, 1), Reason::UnknownTable},
        {"record past the end", packet::record_read_request(0x25, 500, 0, 1), Reason::OutOfRange},
        {"words past the end", packet::record_read_request(0x25, 499, 0, 9), Reason::OutOfRange},
        {"offset past the record", packet::record_read_request(0x25, 0, 8, 1), Reason::OutOfRange},
        {"reply would not fit", packet::record_read_request(0xC3, 0, 0, 127), Reason::OutOfRange},
        {"write past the end", packet::record_write_request(0x03, 100, 0, words),
         Reason::OutOfRange},
        {"odd address", packet::memory_read_request(0, 0x000411, 1), Reason::BadAddress},
        {"beyond 24 bits", packet::memory_read_request(0, 0x01000000, 1), Reason::BadAddress},
        {"running off the end", packet::memory_read_request(0, 0xFFFFFE, 2), Reason::BadAddress},
        {"memory count", packet::memory_read_request(0, 0, 200), Reason::OutOfRange},
        {"probe unit 2", packet::unit_probe_request(2), Reason::BadValue},
    };
    // The cases share one login, so each refusal must also leave the line ready for the next
    // request.
    for (const auto& c : cases) {
        const auto o = ask(c.request);
        EXPECT_EQ(o.outcome, ReplyOutcome::Refused) << c.what;
        EXPECT_EQ(o.status, static_cast<int>(c.reason)) << c.what;
    }
    // The image is untouched by the refused write.
    EXPECT_EQ(sim.pbx.data().word(SystemDataImage::block(0x03).record_offset(127)), 0x1264);
}

TEST_F(Packets, ClockReadsRunsAndRefusesImpossibleValues) {
    auto reply = client.exchange(packet::clock_read_request());
    ASSERT_TRUE(reply);
    EXPECT_THAT(packet::reply_data(*reply), ElementsAre(93, 10, 4, 1, 4, 22, 0, 1));
    // 11:59:30 PM on Sunday 99-12-31 runs into Monday 2000-01-01.
    ASSERT_EQ(ask(packet::clock_write_request({99, 12, 31, 0, 11, 59, 30, 1})).outcome,
              ReplyOutcome::Accepted);
    // 30 s plus 45 s is 75 s, or 15 s past midnight: hour 12, minute 0, second 15, and the last
    // byte back at 0 for AM. The weekday is counted on from the written one, not worked out from
    // the date: 0 becomes 1.
    client.run_for(45s);
    reply = client.exchange(packet::clock_read_request());
    ASSERT_TRUE(reply);
    EXPECT_THAT(packet::reply_data(*reply), ElementsAre(0, 1, 1, 1, 12, 0, 15, 0));

    // The bytes are year, month, day, weekday, hour, minute, second and PM flag. Each row breaks
    // one rule: months run from 1 to 12, days from 1 to the length of the month (93 has no 29
    // February), weekdays from 0 to 6, hours from 1 to 12, minutes and seconds to 59, the flag is
    // 0 or 1, and the year stays below 100.
    const packet::ClockBytes impossible[] = {
        {93, 0, 4, 1, 4, 22, 0, 1},   {93, 13, 4, 1, 4, 22, 0, 1},  {93, 2, 29, 1, 4, 22, 0, 1},
        {93, 4, 31, 1, 4, 22, 0, 1},  {93, 10, 0, 1, 4, 22, 0, 1},  {93, 10, 4, 7, 4, 22, 0, 1},
        {93, 10, 4, 1, 0, 22, 0, 1},  {93, 10, 4, 1, 13, 22, 0, 1}, {93, 10, 4, 1, 4, 60, 0, 1},
        {93, 10, 4, 1, 4, 22, 60, 1}, {93, 10, 4, 1, 4, 22, 0, 2},  {100, 10, 4, 1, 4, 22, 0, 1},
    };
    for (const auto& c : impossible) {
        const auto o = ask(packet::clock_write_request(c));
        EXPECT_EQ(o.outcome, ReplyOutcome::Refused) << ::testing::PrintToString(c);
        EXPECT_EQ(o.status, static_cast<int>(Reason::BadValue));
    }
    EXPECT_EQ(ask(packet::clock_write_request({0, 2, 29, 2, 12, 0, 0, 0})).outcome,
              ReplyOutcome::Accepted);  // 2000 is a leap year
}

TEST_F(Packets, MemoryHoldsTheAddressTableAndTakesWrites) {
    auto reply = client.exchange(packet::memory_read_request(0, kAddressTableAddress, 26));
    ASSERT_TRUE(reply);
    const auto words = reply_words(*reply);
    ASSERT_EQ(words.size(), 26u);
    for (std::size_t i = 0; i < kAddressTableEntries; ++i) {
        // An entry is two words, high half first: 0x0001 and 0x2345 would give 0x00012345. The 26
        // words read have room for thirteen entries.
        const std::uint32_t address = (std::uint32_t{words[2 * i]} << 16) | words[2 * i + 1];
        EXPECT_EQ(address, kInternalTableAddresses[i]);
        EXPECT_EQ(address % 2, 0u);
        EXPECT_LT(address, UnitMemory::kAddressLimit);
    }
    const std::vector<std::uint16_t> data = {0xCAFE, 0xBABE, 0x0102};
    // Three words from 0xFFFFFA end with the one at 0xFFFFFE, the last even address in 24 bits.
    // Both units first get the same data; the single word then changed in unit 1 must not show up
    // in unit 0.
    for (int unit : {0, 1}) {
        ASSERT_EQ(ask(packet::memory_write_request(unit, 0xFFFFFA, data)).outcome,
                  ReplyOutcome::Accepted);
    }
    const std::uint16_t other[] = {0x7777};
    ASSERT_EQ(ask(packet::memory_write_request(1, 0xFFFFFA, other)).outcome,
              ReplyOutcome::Accepted);
    reply = client.exchange(packet::memory_read_request(0, 0xFFFFFA, 3));
    EXPECT_THAT(reply_words(*reply), ElementsAre(0xCAFE, 0xBABE, 0x0102));
    reply = client.exchange(packet::memory_read_request(1, 0xFFFFFA, 3));
    EXPECT_THAT(reply_words(*reply), ElementsAre(0x7777, 0xBABE, 0x0102));
}

TEST_F(Packets, VersionsMasterUnitAndWrittenNotice) {
    auto reply = client.exchange(packet::unit_probe_request(0));
    ASSERT_TRUE(reply);
    const auto data = packet::reply_data(*reply);
    EXPECT_EQ(std::string(data.begin(), data.end()), kMasterVersion);
    EXPECT_EQ(data.size(), packet::kVersionTextLength);
    reply = client.exchange(packet::unit_probe_request(1));
    EXPECT_EQ(std::string(packet::reply_data(*reply).begin(), packet::reply_data(*reply).end()),
              kSlaveVersion);
    reply = client.exchange(packet::master_unit_request());
    EXPECT_THAT(packet::reply_data(*reply), ElementsAre(0));

    // Type 10 is recorded and never answered.
    EXPECT_FALSE(client.exchange(packet::written_notice(), 30s).has_value());
    EXPECT_EQ(sim.pbx.written_notices(), 1);
    EXPECT_EQ(ask(packet::clock_read_request()).outcome, ReplyOutcome::Accepted);
}

// Reason 3 for the half of an absent unit, for each unit.
struct UnitCase {
    Units units;
    bool master_present;
    bool slave_present;
};

class AbsentUnit : public ::testing::TestWithParam<UnitCase> {};

TEST_P(AbsentUnit, RefusesItsHalvesAndItsProbeWithReasonThree) {
    const auto c = GetParam();
    SimPbx sim(c.units);
    SimLine client(sim);
    ASSERT_TRUE(client.login_to_binary());
    auto expect = [&](const packet::Bytes& request, bool present, const char* what) {
        const auto o = outcome_of(client.exchange(request));
        if (present) {
            EXPECT_EQ(o.outcome, ReplyOutcome::Accepted) << what;
        } else {
            EXPECT_EQ(o.outcome, ReplyOutcome::Refused) << what;
            EXPECT_EQ(o.status, packet::kReasonUnitNotInstalled) << what;
        }
    };
    for (const auto& b : kDataBlocks) {
        if (!b.divided_by_unit()) {
            expect(packet::record_read_request(b.id, 0, 0, 1), true, "undivided block");
            continue;
        }
        const auto wpr = b.words_per_record;
        const auto chunk_words = static_cast<std::uint8_t>(b.chunk * wpr);
        // Records from 0 on belong to the master's half, those from first_unit on to the slave's.
        // If first_unit were 64, the last read in this loop would take records 63 and 64 and so
        // need both units.
        expect(packet::record_read_request(b.id, 0, 0, chunk_words), c.master_present,
               "master read");
        expect(packet::record_read_request(b.id, b.first_unit, 0, chunk_words), c.slave_present,
               "slave read");
        const std::vector<std::uint16_t> one(1, 0);
        expect(packet::record_write_request(b.id, b.first_unit, 0, one), c.slave_present,
               "slave write");
        // A range across the middle touches both halves.
        expect(packet::record_read_request(b.id, static_cast<std::uint16_t>(b.first_unit - 1), 0,
                                           static_cast<std::uint8_t>(2 * wpr)),
               c.master_present && c.slave_present, "across the halves");
    }
    expect(packet::unit_probe_request(0), c.master_present, "probe 0");
    expect(packet::unit_probe_request(1), c.slave_present, "probe 1");
    // The unit number has two meanings. A probe asks for the master with 0 and the slave with 1;
    // in a memory request 0 is the unit that answers, there in all three configurations, and 1 is
    // its mate, which needs both.
    expect(packet::memory_read_request(1, 0, 1), c.master_present && c.slave_present,
           "mate memory");
    expect(packet::memory_read_request(0, 0, 1), true, "own memory");
}

INSTANTIATE_TEST_SUITE_P(Units, AbsentUnit,
                         ::testing::Values(UnitCase{Units::Master, true, false},
                                           UnitCase{Units::Slave, false, true},
                                           UnitCase{Units::Both, true, true}));

}  // namespace
}  // namespace e7700::sim::testing
