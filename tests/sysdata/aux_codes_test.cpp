// SPDX-License-Identifier: MIT
// The floating number rule, the settings of the auxiliary ports and the caller names.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sysdata/aux_port_codes.h"
#include "sysdata/caller_id.h"
#include "sysdata/codec_fixture.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/floating_numbers.h"
#include "sysdata/text_routines.h"

namespace e7700 {
namespace {

using F = FloatingPosition;

// Extension block 1 (index 0) holds "1", block 3 (index 2) "20"; no block begins with 19.
// The telephone of jack 1 is 101; pager 1 is 150, the modem 199.
struct FloatingImage {
    // Held on the heap, as the image is more than 50,000 bytes.
    std::unique_ptr<SystemDataImage> image = std::make_unique<SystemDataImage>();
    FloatingImage() {
        image->set_word(0x0082, test::leading_entry("1"));
        image->set_word(0x0082 + 4, test::leading_entry("20"));
        // Every port and floating position is first marked as having no number, so the only
        // numbers a case can collide with are the three set below. This fill must come before
        // them.
        for (std::size_t p = 0; p < kPortCount; ++p) image->set_word(0x90EE + 2 * p, kNoNumber);
        for (std::size_t i = 0; i < 7; ++i) image->set_word(0x9010 + 2 * i, kNoNumber);
        // The four hex digits are the block index, the count of digits after the block's own, and
        // those digits, with A for 0 and F for an unused place. So 0x02A1 is index 0, two digits,
        // 0 and 1.
        image->set_word(0x90EE, 0x02A1);                              // "1" + 0, 1 -> 101
        image->set_word(floating_number_offset(F::pager_1), 0x025A);  // 150
        image->set_word(floating_number_offset(F::modem), 0x0299);    // 199
    }
};

TEST(FloatingNumberRule, Table) {
    struct Case {
        F position;
        std::string cell;
        bool accepted;
        std::string rewritten;  // the cell after the check
        std::uint16_t stored;   // when accepted
    };
    // The cell is rewritten whether or not the number is accepted: blanks are squeezed out and the
    // text is padded to four columns. A number is refused when another telephone or position holds
    // it, but a position may keep its own, as pager 1 does with 150.
    const Case cases[] = {
        {F::pager_2, "196", true, "196 ", 0x0296},  // block index 0, two digits 9 and 6
        {F::pager_2, "1963", false, "1963", 0},     // three digits after "1"
        {F::pager_2, "1", false, "1   ", 0},        // one digit
        {F::pager_2, "", false, "    ", 0},
        {F::pager_2, "99", false, "99  ", 0},       // no block begins with 9
        {F::pager_2, "101", false, "101 ", 0},      // the telephone of jack 1
        {F::pager_2, "150", false, "150 ", 0},      // pager 1's number
        {F::pager_1, "150", true, "150 ", 0x025A},  // its own stored number
        {F::disa_1, "199", false, "199 ", 0},       // the modem's
        {F::modem, "199", true, "199 ", 0x0299},
        {F::pager_4, "19 6", true, "196 ", 0x0296},  // blanks squeezed out
        {F::disa_2, "20 3", true, "203 ", 0x213F},   // block 3 ("20") and one digit more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.position) << " '" << c.cell << "'");
        // A new image for each case, so no case depends on what an earlier one did.
        FloatingImage f;
        // Four columns and a terminator. The zero fill ends a shorter text, and copying at most 4
        // characters leaves the last byte alone.
        std::array<char, 5> cell{};
        std::copy_n(c.cell.begin(), std::min<std::size_t>(c.cell.size(), 4), cell.begin());
        EXPECT_EQ(floating_number_accepted(*f.image, c.position, cell), c.accepted);
        EXPECT_EQ(std::string(cell.data()), c.rewritten);
        if (c.accepted) {
            // The conversion reads the cell as the check left it, so "19 6" is converted as "196 "
            // and gives 0x0296.
            EXPECT_EQ(text_to_ext_number(*f.image, cell.data()), c.stored);
        }
    }
}

TEST(FloatingNumberRule, OffsetsAreTheWordsOfBlock4) {
    // The positions are consecutive two-byte words: disa_1 is the fifth, 0x9010 + 8, and the modem
    // the seventh, 0x9010 + 12.
    EXPECT_EQ(floating_number_offset(F::pager_1), 0x9010u);
    EXPECT_EQ(floating_number_offset(F::disa_1), 0x9018u);
    EXPECT_EQ(floating_number_offset(F::modem), 0x901Cu);
}

TEST(SerialPortFormat, EightBitsExcludeSpaceAndMarkWithTwoStopBits) {
    struct Case {
        PortParity parity;
        PortWordLength length;
        PortStopBits stop;
        bool allowed;
    };
    using P = PortParity;
    using W = PortWordLength;
    using S = PortStopBits;
    // With eight bits, space parity is refused for either number of stop bits, mark parity only
    // with two. With seven bits both pass even with two stop bits.
    const Case cases[] = {
        {P::space, W::eight_bits, S::one, false}, {P::space, W::eight_bits, S::two, false},
        {P::mark, W::eight_bits, S::two, false},  {P::mark, W::eight_bits, S::one, true},
        {P::none, W::eight_bits, S::two, true},   {P::even, W::eight_bits, S::two, true},
        {P::odd, W::eight_bits, S::one, true},    {P::space, W::seven_bits, S::two, true},
        {P::mark, W::seven_bits, S::two, true},   {P::none, W::seven_bits, S::one, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serial_format_allowed(c.parity, c.length, c.stop), c.allowed)
            << static_cast<int>(c.parity) << static_cast<int>(c.length) << static_cast<int>(c.stop);
}

TEST(SmdrFormat, PageLengthSkipAndLinesLeft) {
    struct Case {
        long length, skip;
        std::optional<SmdrField> fault;
    };
    // A page has at least 4 lines, the skip is at most 95, and at least 3 lines must be left. 66 -
    // 63 = 3 passes, while 66 - 64 = 2 faults the page length. 99/96 also leaves 3, but the skip
    // itself is too large. 2/99 breaks both limits, and the page length is reported first.
    const Case cases[] = {
        {66, 63, std::nullopt},
        {66, 64, SmdrField::page_length},
        {99, 96, SmdrField::skip_perforation},
        {99, 95, std::nullopt},
        {4, 0, std::nullopt},
        {3, 0, SmdrField::page_length},
        {0, 0, SmdrField::page_length},
        {2, 99, SmdrField::page_length},
        {50, 95, SmdrField::page_length},
    };
    for (const Case& c : cases)
        EXPECT_EQ(smdr_format_fault(c.length, c.skip), c.fault) << c.length << "/" << c.skip;
}

TEST(SmdrLog, OutgoingLogBothWays) {
    // Bit 1 turns the log on and bit 2 narrows it to toll calls, so 0x03 logs all calls and 0x06
    // toll calls. Bit 0 plays no part.
    EXPECT_EQ(outgoing_log(0x00), OutgoingLog::off);
    EXPECT_EQ(outgoing_log(0x04), OutgoingLog::off);  // the toll bit alone logs nothing
    EXPECT_EQ(outgoing_log(0x03), OutgoingLog::all);
    EXPECT_EQ(outgoing_log(0x06), OutgoingLog::toll);
    struct Case {
        std::uint8_t before;
        OutgoingLog value;
        std::uint8_t after;
    };
    // Setting all also clears bit 2, as in 0xFF to 0xFB, and setting toll sets both bits, as in
    // 0x01 to 0x07. The other bits keep their values.
    const Case cases[] = {
        {0x07, OutgoingLog::off, 0x05},  // bit 1 cleared, bit 2 kept
        {0xF8, OutgoingLog::off, 0xF8},  {0x04, OutgoingLog::all, 0x02},
        {0x01, OutgoingLog::toll, 0x07}, {0xFF, OutgoingLog::all, 0xFB},
    };
    for (const Case& c : cases)
        EXPECT_EQ(with_outgoing_log(c.before, c.value), c.after) << std::hex << int(c.before);
}

TEST(MusicSources, DashIsNone) {
    EXPECT_EQ(music_source_symbol(0), '-');
    EXPECT_EQ(music_source_symbol(4), '4');
    EXPECT_EQ(music_source_symbol(5), ' ') << "no source";
    EXPECT_EQ(music_source_symbol(7), ' ');
    // The way back is not an exact inverse: 5 shows as a blank, but a blank or an unknown symbol
    // such as '5' reads as source 0.
    for (const auto& [symbol, source] :
         std::vector<std::pair<char, unsigned>>{{'-', 0}, {'1', 1}, {'4', 4}, {' ', 0}, {'5', 0}})
        EXPECT_EQ(music_source_of(symbol), source) << symbol;
}

TEST(DisaUserCodes, FourCodesAWord) {
    struct Case {
        std::uint16_t word;
        std::string text;
    };
    // Each hex digit is one place of the code. A is the digit 0, while 0, B and F show as blanks,
    // so 0x1B0A reads "1", two blanks, "0".
    const Case shown[] = {
        {0x1234, "1234"}, {0xA123, "0123"}, {0x0000, "    "}, {0xFFFF, "    "}, {0x1B0A, "1  0"}};
    for (const Case& c : shown) {
        std::array<char, 4> out{};
        user_code_to_text(c.word, out);
        EXPECT_EQ(std::string(out.data(), 4), c.text) << std::hex << c.word;
    }
    // Going back, a blank or absent place is stored as 0, never as F. So "9" fills up to 0x9000,
    // and a word of 0xFFFF would not come back the same.
    EXPECT_EQ(text_to_user_code("0123"), 0xA123);
    EXPECT_EQ(text_to_user_code("12 4"), 0x1204);
    EXPECT_EQ(text_to_user_code("9"), 0x9000);

    // Complete means four digits with no blank among them; a leading zero counts as a digit.
    EXPECT_TRUE(user_code_complete("0123"));
    EXPECT_FALSE(user_code_complete("123 "));
    EXPECT_FALSE(user_code_complete("12 4"));
    EXPECT_FALSE(user_code_complete("123"));
    // Codes compare as numbers.
    EXPECT_EQ(digits_value("0123"), digits_value("123 "));
    // Blanks are skipped rather than read as zeros, so "1 96" is 196, and four blanks give 0.
    EXPECT_EQ(digits_value("1 96"), 196);
    EXPECT_EQ(digits_value("    "), 0);
}

TEST(DisaRecordingTimes, IndicesAddUpToLessThanFive) {
    // Only the sum counts, not a single index: 3 + 1 + 0 + 0 = 4 fits, while 2 + 1 + 1 + 1 = 5
    // does not.
    EXPECT_TRUE(recording_times_fit(std::array{1, 1, 1, 1}));
    EXPECT_TRUE(recording_times_fit(std::array{3, 1, 0, 0}));
    EXPECT_FALSE(recording_times_fit(std::array{2, 1, 1, 1}));
    EXPECT_FALSE(recording_times_fit(std::array{3, 3, 3, 3}));
}

std::vector<std::uint8_t> name_record(std::string_view text) {
    // The filler differs from blanks, letters and the mark, so a byte the conversion fails to
    // write shows up in the comparison.
    std::vector<std::uint8_t> record(kCallerNameBytes, 0xAA);
    text_to_caller_name(text, record);
    return record;
}

TEST(CallerNames, StoredInPairsWithTheMarkInByte14) {
    // The two characters of each pair are swapped. The fifteenth, 'O', therefore goes to byte 15,
    // and its partner's place, byte 14, is free for the mark.
    const std::vector<std::uint8_t> full = name_record("ABCDEFGHIJKLMNO");
    EXPECT_EQ(full, (std::vector<std::uint8_t>{'B', 'A', 'D', 'C', 'F', 'E', 'H', 'G', 'J', 'I',
                                               'L', 'K', 'N', 'M', 0xFF, 'O'}));
    // Blanks are stored as zero bytes, so an empty name and one of 15 blanks give the same record.
    std::vector<std::uint8_t> blank(kCallerNameBytes, 0);
    blank[14] = 0xFF;
    EXPECT_EQ(name_record(""), blank);
    EXPECT_EQ(name_record("               "), blank);
    std::vector<std::uint8_t> ab = blank;
    ab[0] = 'B';
    ab[1] = 'A';
    EXPECT_EQ(name_record("AB   "), ab);

    std::array<char, 16> cell;
    // Filled with a visible character, so that missing padding or a missing terminator would show
    // in the strings read back.
    cell.fill('x');
    caller_name_to_text(full, cell);
    EXPECT_EQ(std::string(cell.data()), "ABCDEFGHIJKLMNO");
    caller_name_to_text(ab, cell);
    EXPECT_EQ(std::string(cell.data()), "AB             ");
    // A record from elsewhere: zero bytes are blanks, and the mark never shows.
    const std::vector<std::uint8_t> odd = {0, 'x', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 'z'};
    // The pair 0, 'x' reads as "x" and a blank, the pair 'A', 0 as a blank and "A"; 'z' in byte 15
    // is the last character.
    caller_name_to_text(odd, cell);
    EXPECT_EQ(std::string(cell.data()), "x  A          z");
}

}  // namespace
}  // namespace e7700
