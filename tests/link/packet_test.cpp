// SPDX-License-Identifier: MIT
#include "link/packet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace e7700::packet {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Pins the packet format byte for byte, from building requests through judging replies to decoding
// requests. A packet is a length byte, a type byte, the fields and a checksum, where the length
// counts what follows it and the checksum is the sum of the bytes before it. Replies carry a
// status after the type, and a refusal adds its reason. The expected bytes are mostly written out
// by hand, so that a builder and a decoder sharing the same mistake do not agree unnoticed.
TEST(PacketBuild, DescribedExamplesAreByteExact) {
    EXPECT_THAT(end_binary_mode_request(), ElementsAre(0x02, 0x0B, 0x0D));
    // Record 300 is 0x012C, sent as 01 2C. The length 7 covers type, table, two record bytes,
    // offset, count and checksum, and the seven bytes before the checksum add up to 0x62.
    EXPECT_THAT(record_read_request(0x25, 300, 0, 8),
                ElementsAre(0x07, 0x01, 0x25, 0x01, 0x2C, 0x00, 0x08, 0x62));
    EXPECT_THAT(unit_probe_request(1), ElementsAre(0x03, 0x08, 0x01, 0x0C));
}

TEST(PacketBuild, EachTypeHasItsLengthAndHighByteFirstFields) {
    const std::uint16_t words[] = {0x1234, 0xABCD};
    struct Case {
        Bytes packet;
        Bytes expected_without_checksum;
    };
    // The memory packets have no separate unit field: types 4 and 5 write and read unit 0, types 6
    // and 7 do so for unit 1. The four bytes after the type are the address, high byte first.
    const Case cases[] = {
        {record_write_request(0x03, 0x0102, 5, words),
         {0x0A, 0x00, 0x03, 0x01, 0x02, 0x05, 0x12, 0x34, 0xAB, 0xCD}},
        {clock_write_request({93, 10, 4, 1, 4, 22, 0, 1}), {0x0A, 0x02, 93, 10, 4, 1, 4, 22, 0, 1}},
        {clock_read_request(), {0x02, 0x03}},
        {memory_write_request(0, 0x00123456, words),
         {0x0A, 0x04, 0x00, 0x12, 0x34, 0x56, 0x12, 0x34, 0xAB, 0xCD}},
        {memory_read_request(0, 0x000410, 26), {0x07, 0x05, 0x00, 0x00, 0x04, 0x10, 26}},
        {memory_write_request(1, 0x00FFFFFE, std::span(words, 1)),
         {0x08, 0x06, 0x00, 0xFF, 0xFF, 0xFE, 0x12, 0x34}},
        {memory_read_request(1, 0x00ABCDEF, 124), {0x07, 0x07, 0x00, 0xAB, 0xCD, 0xEF, 124}},
        {master_unit_request(), {0x02, 0x09}},
        {written_notice(), {0x02, 0x0A}},
    };
    for (const auto& c : cases) {
        // This has to stop the test on a mismatch, because an empty packet would make the size
        // minus one below wrap around.
        ASSERT_EQ(c.packet.size(), c.expected_without_checksum.size() + 1);
        EXPECT_THAT(std::span(c.packet).first(c.packet.size() - 1),
                    ElementsAreArray(c.expected_without_checksum));
        // The sum is taken over the expected bytes, not over those the builder produced.
        EXPECT_EQ(c.packet.back(), checksum(c.expected_without_checksum));
    }
}

TEST(PacketBuild, ChecksumWrapsModulo256) {
    const std::uint8_t bytes[] = {0xFF, 0xFF, 0x03};
    // 255 + 255 + 3 is 513, which is 2 * 256 + 1, so 1 remains.
    EXPECT_EQ(checksum(bytes), 0x01);
}

TEST(PacketBuild, RefusesWritesThatDoNotFitOneLengthByte) {
    const std::vector<std::uint16_t> most(kMaxWriteWords, 0x0101);
    const std::vector<std::uint16_t> too_many(kMaxWriteWords + 1, 0x0101);
    const auto largest = record_write_request(1, 0, 0, most);
    // Six bytes come before the data (length, type, table, two for the record, offset), then two
    // per word and the checksum.
    ASSERT_EQ(largest.size(), 6 + 2 * kMaxWriteWords + 1);
    EXPECT_LE(largest[0], kMaxLength);
    // An empty packet is how a builder reports a refusal, so callers have to test for it before
    // sending. A memory write also has six bytes before its data, so the same word limit holds for
    // both.
    EXPECT_TRUE(record_write_request(1, 0, 0, too_many).empty());
    EXPECT_TRUE(memory_write_request(0, 0, too_many).empty());
}

TEST(PacketReply, CheckReplyOutcomesAndStatus) {
    struct Case {
        Bytes reply;
        ReplyOutcome outcome;
        int status;
    };
    // Completes a packet with a correct checksum, so that a case fails for its length alone.
    auto with_sum = [](Bytes b) {
        b.push_back(checksum(b));
        return b;
    };
    // The outcome comes from the status byte and the number from the reason or the checksum. In 03
    // 01 00 99 the sum should be 04, yet the reply still counts as accepted. The last row has no
    // byte left for a reason, so the checksum status stays. With only length, type and checksum
    // there is no status byte, which makes the reply too short.
    const Case cases[] = {
        {accepted_reply(1, std::vector<std::uint8_t>{0x12, 0x34}), ReplyOutcome::Accepted, 0},
        {accepted_reply(11), ReplyOutcome::Accepted, 0},
        {refused_reply(1, 3), ReplyOutcome::Refused, 3},
        {refused_reply(1, 7), ReplyOutcome::Refused, 7},
        // A wrong checksum on an accepted reply is reported through the status.
        {Bytes{0x03, 0x01, 0x00, 0x99}, ReplyOutcome::Accepted, kStatusChecksumWrong},
        // A refusal's reason replaces the checksum status.
        {Bytes{0x04, 0x01, 0x01, 0x05, 0x00}, ReplyOutcome::Refused, 5},
        {with_sum({0x02, 0x01}), ReplyOutcome::TooShort, 0},
        {Bytes{}, ReplyOutcome::TooShort, kStatusChecksumWrong},
        // L points past the buffer: the checksum cannot be right.
        {Bytes{0x40, 0x01, 0x00}, ReplyOutcome::Accepted, kStatusChecksumWrong},
        {Bytes{0x40, 0x01, 0x01}, ReplyOutcome::Refused, kStatusChecksumWrong},
    };
    for (const auto& c : cases) {
        const auto check = check_reply(c.reply);
        EXPECT_EQ(check.outcome, c.outcome) << ::testing::PrintToString(c.reply);
        EXPECT_EQ(check.status, c.status) << ::testing::PrintToString(c.reply);
    }
}

TEST(PacketReply, ReadReplyOfHundredWordsIs204Bytes) {
    const std::vector<std::uint8_t> data(200, 0x5A);
    const auto reply = accepted_reply(1, data);
    // Type, status, 200 data bytes and checksum make 203; the length byte itself brings the total
    // to 204.
    EXPECT_EQ(reply[0], 203);
    EXPECT_EQ(reply.size(), 204u);
    // The data is what remains without the length, type and status in front and the checksum
    // behind.
    EXPECT_THAT(reply_data(reply), ElementsAreArray(data));
}

TEST(PacketReply, AReplyFitsOnlyTheRequestItCanAnswer) {
    const std::uint16_t word[] = {7};
    const Bytes read100 = record_read_request(1, 0, 0, 100);
    const Bytes write = record_write_request(1, 0, 0, word);
    const Bytes words100(200, 0x11);
    const Bytes whole = accepted_reply(1, words100);
    struct Case {
        const char* what;
        Bytes request;
        Bytes reply;
        bool fits;
    };
    // A fitting reply repeats the request's type and has exactly the data the request calls for:
    // two bytes per word asked, 8 for the clock, 16 for a unit's text, 1 for the master unit, none
    // for a write. A refusal needs the same type and a reason instead. Nothing fits the written
    // notice, not even a well-formed acceptance.
    const Case cases[] = {
        {"100 words for 100", read100, accepted_reply(1, words100), true},
        {"one word for 100", read100, accepted_reply(1, std::span(words100).first(2)), false},
        {"a word too many", read100, accepted_reply(1, Bytes(202, 0x11)), false},
        {"another type", read100, accepted_reply(0, words100), false},
        {"a refusal", read100, refused_reply(1, 9), true},
        {"a refusal without its reason", read100, build_packet(1, Bytes{1}), false},
        {"a refusal of another type", read100, refused_reply(5, 9), false},
        {"a write accepted", write, accepted_reply(0), true},
        {"a write accepted with data", write, accepted_reply(0, Bytes{0, 0}), false},
        {"status missing", write, build_packet(0, {}), false},
        {"the clock", clock_read_request(), accepted_reply(3, Bytes(8, 1)), true},
        {"a unit's text", unit_probe_request(0), accepted_reply(8, Bytes(16, 'A')), true},
        {"a short unit text", unit_probe_request(0), accepted_reply(8, Bytes(15, 'A')), false},
        {"the master unit", master_unit_request(), accepted_reply(9, Bytes{1}), true},
        {"memory words", memory_read_request(1, 0x10, 3), accepted_reply(7, Bytes(6, 0)), true},
        {"memory of the other unit", memory_read_request(1, 0x10, 3),
         accepted_reply(5, Bytes(6, 0)), false},
        {"the end of binary mode", end_binary_mode_request(), accepted_reply(11), true},
        {"a reply to the notice", written_notice(), accepted_reply(10), false},
        {"cut before its checksum", read100, Bytes(whole.begin(), whole.end() - 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(reply_fits(c.request, c.reply), c.fits) << c.what;
    // The checksum is not part of fitting; it is judged on its own, refusals included.
    Bytes refusal = refused_reply(1, 3);
    // Flipping one bit of the last byte spoils the checksum and leaves length, type, status and
    // reason as they were.
    refusal.back() ^= 1;
    EXPECT_TRUE(reply_fits(read100, refusal));
    EXPECT_FALSE(checksum_ok(refusal));
    // The reason 3 wins over the checksum status, so a caller who cares about the checksum has to
    // ask checksum_ok as well.
    EXPECT_EQ(check_reply(refusal).status, 3);
}

TEST(PacketDecode, RoundTripsEveryRequestBuilder) {
    // The values differ in their high and low bytes, so swapped bytes would show, and two have the
    // top bit set.
    const std::vector<std::uint16_t> words = {0xBEEF, 0x0001, 0x8000};
    {
        const auto d = decode_request(record_write_request(0xC3, 1599, 4, words));
        // The fields are only worth comparing once decoding has succeeded, so an error ends the
        // test here.
        ASSERT_EQ(d.error, DecodeError::None);
        EXPECT_EQ(d.request.type, 0);
        EXPECT_EQ(d.request.table, 0xC3);
        EXPECT_EQ(d.request.record, 1599);
        EXPECT_EQ(d.request.word_offset, 4);
        // A write carries no word count; it follows from the length. Here that is 12, less type,
        // table, record, offset and checksum (6 bytes), which leaves 6 bytes or 3 words.
        EXPECT_EQ(d.request.word_count, 3);
        EXPECT_THAT(d.request.words, ElementsAreArray(words));
    }
    {
        const auto d = decode_request(record_read_request(0x25, 300, 0, 8));
        ASSERT_EQ(d.error, DecodeError::None);
        EXPECT_EQ(d.request.table, 0x25);
        EXPECT_EQ(d.request.record, 300);
        EXPECT_EQ(d.request.word_count, 8);
    }
    {
        const auto d = decode_request(memory_write_request(1, 0x00FEDCBA, words));
        ASSERT_EQ(d.error, DecodeError::None);
        EXPECT_EQ(d.request.type, 6);
        // The unit is derived from type 6, as the packet has no byte for it.
        EXPECT_EQ(d.request.unit, 1);
        EXPECT_EQ(d.request.address, 0x00FEDCBAu);
        EXPECT_THAT(d.request.words, ElementsAreArray(words));
    }
    {
        const auto d = decode_request(memory_read_request(0, 0x000410, 26));
        ASSERT_EQ(d.error, DecodeError::None);
        EXPECT_EQ(d.request.type, 5);
        EXPECT_EQ(d.request.unit, 0);
        EXPECT_EQ(d.request.address, 0x410u);
        EXPECT_EQ(d.request.word_count, 26);
    }
    {
        const ClockBytes clock = {93, 10, 4, 1, 4, 22, 0, 1};
        const auto d = decode_request(clock_write_request(clock));
        ASSERT_EQ(d.error, DecodeError::None);
        EXPECT_EQ(d.request.clock, clock);
    }
    for (const auto& p : {clock_read_request(), master_unit_request(), written_notice(),
                          end_binary_mode_request(), unit_probe_request(1)}) {
        const auto d = decode_request(p);
        EXPECT_EQ(d.error, DecodeError::None);
        // Byte 1 of a packet is its type, so the expected value is read from the packet itself.
        EXPECT_EQ(d.request.type, p[1]);
    }
    // A probe does carry its unit as a byte, which the loop above does not look at.
    EXPECT_EQ(decode_request(unit_probe_request(1)).request.unit, 1);
}

TEST(PacketDecode, RejectsMalformedPackets) {
    auto with_sum = [](Bytes b) {
        b.push_back(checksum(b));
        return b;
    };
    struct Case {
        Bytes packet;
        DecodeError error;
    };
    // Rows completed by with_sum have a good checksum, so only the type or length can be at fault.
    // Type 0x0C is one past the highest type built here, 0x0B. A length of 1 has no room for both
    // type and checksum, and a length of 5 calls for six bytes where three are present. These are
    // reported as a bad length, not as a bad checksum.
    const Case cases[] = {
        {Bytes{0x02, 0x0B, 0x0E}, DecodeError::BadChecksum},
        {with_sum({0x02, 0x0C}), DecodeError::UnknownType},
        {with_sum({0x02, 0xFF}), DecodeError::UnknownType},
        {with_sum({0x03, 0x03, 0x00}), DecodeError::BadLength},  // clock read with a byte
        {with_sum({0x06, 0x01, 0x25, 0x00, 0x00, 0x00}), DecodeError::BadLength},  // short read
        {with_sum({0x07, 0x00, 0x25, 0x00, 0x00, 0x00, 0x12}),
         DecodeError::BadLength},  // half word
        {Bytes{0x01, 0x0B}, DecodeError::BadLength},
        {Bytes{0x05, 0x0B, 0x0D}, DecodeError::BadLength},  // fewer bytes than L says
        {Bytes{}, DecodeError::BadLength},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode_request(c.packet).error, c.error) << ::testing::PrintToString(c.packet);
    }
}

}  // namespace
}  // namespace e7700::packet
