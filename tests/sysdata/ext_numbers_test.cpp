// SPDX-License-Identifier: MIT
#include "sysdata/ext_numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sysdata/codec_fixture.h"
#include "sysdata/destinations.h"

namespace e7700 {
namespace {

// Leading entries of the fixture: 0 "2", 3 "1", 7 "10", 9 "#", 12 "345".
std::string shown(const SystemDataImage& image, std::uint16_t word) {
    // Left uninitialised because the decoder has to write all four places, padding with blanks.
    // There is no terminator, so the string is built from the size.
    std::array<char, 4> out;
    ext_number_to_text(image, word, out);
    return std::string(out.data(), out.size());
}

// From the top nibble down, a word holds the index of a leading entry, the number of further
// digits and up to two digit codes. 0x715F is entry 7 ("10"), one further digit, 5, and an unused
// F, so it shows "105 ". In 0x32A5 the code A is the digit 0.
TEST(ExtNumber, Decode) {
    test::NumberingImage n;
    struct Case {
        std::uint16_t word;
        std::string text;
    };
    const Case cases[] = {
        {0xFFFF, "    "}, {0x715F, "105 "},  // entry "10" + 1 further digit
        {0x32A5, "105 "},                    // entry "1" + "0", "5"
        {0x30FF, "1   "}, {0x0219, "219 "},
        {0x9112, "#1  "}, {0x1000, "    "},  // empty entry, no further digits
        {0x1255, "55  "},                    // empty entry, further digits only
        {0xC212, "3451"},                    // 3 + 2 symbols do not fit: the first 4 are shown
        {0x3F12, "112 "},  // a further-digit count above 2 shows the 2 digits there are
        {0x3200, "1PP "},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(*n, c.word), c.text) << std::hex << c.word;
}

TEST(ExtNumber, DecodeIntoShortSpanStaysInside) {
    test::NumberingImage n;
    // The decoder is given only the first two places; the x characters behind them reveal any
    // write past the span.
    std::array<char, 4> buffer{'x', 'x', 'x', 'x'};
    ext_number_to_text(*n, 0xC212, std::span<char>(buffer).first(2));
    EXPECT_EQ(std::string(buffer.data(), 4), "34xx");
}

TEST(ExtNumber, ValidityAndEncoding) {
    test::NumberingImage n;
    struct Case {
        std::string text;
        bool valid;
        std::uint16_t word;  // when valid
    };
    // The longest matching leading entry is taken, and at most two further digits may follow it.
    // "3451" matches entry 12 ("345") and leaves the 1, so it is stored as 0xC11F. Unused digit
    // places hold F, as in 0x70FF for "10".
    const Case cases[] = {
        {"105 ", true, 0x715F},  // "10" is longer than "1"
        {"10  ", true, 0x70FF}, {"11  ", true, 0x311F},
        {"123 ", true, 0x3223}, {"1234", false, 0},  // "1" leaves 3 further digits
        {"1   ", false, 0},                          // one digit
        {"    ", false, 0},     {"99  ", false, 0},  // no entry matches
        {"3451", true, 0xC11F}, {"#12 ", true, 0x9212},
        {" 1 0", true, 0x70FF},  // blanks squeezed out before checking and storing
        {"1 05", true, 0x715F}, {"2", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ext_number_is_valid(*n, c.text), c.valid) << c.text;
        // Rows with an invalid text carry 0 as their word, which is not compared.
        if (c.valid) {
            EXPECT_EQ(text_to_ext_number(*n, c.text), c.word) << c.text;
            // Decoding gives back the text without its blanks, padded to four places: " 1 0"
            // returns as "10  ".
            std::string squeezed;
            for (char ch : c.text) {
                if (ch != ' ') squeezed += ch;
            }
            squeezed.resize(4, ' ');
            EXPECT_EQ(shown(*n, c.word), squeezed);
        }
    }
    // Equal length: the lower index wins.
    n.set_leading(14, "10");
    // Entries 7 and 14 are both "10" now, and the top nibble shows that 7 was taken.
    EXPECT_EQ(text_to_ext_number(*n, "105"), 0x715F);
    // An equal entry at a lower index takes over: the same text now encodes with 2 in the top
    // nibble. Words stored earlier with entry 7 would still decode to the same digits.
    n.set_leading(2, "10");
    EXPECT_EQ(text_to_ext_number(*n, "105"), 0x215F);
    EXPECT_EQ(text_to_ext_number(*n, "77"), kNoNumber);
}

TEST(ExtNumber, PortsAndFloatingNumbers) {
    test::NumberingImage n;
    n.set_port(5, 0x715F);      // 105
    n.set_port(9, 0x715F);      // 105 again
    n.set_port(127, 0x0219);    // 219
    n.set_floating(6, 0x019F);  // MODEM: 29
    n.set_floating(0, 0x30FF);  // pager 1: 1

    // Ports 5 and 9 both hold 105; the lower port index is returned.
    EXPECT_EQ(find_port_by_ext_number(*n, "105 "), 5u);
    EXPECT_EQ(find_port_by_ext_number(*n, "105"), 5u);  // shorter text counts as blank padded
    // Only the first four characters are compared, so the text behind them does not matter.
    EXPECT_EQ(find_port_by_ext_number(*n, "219 xyz"), 127u);
    // 29 exists only as a floating number, which the port search does not cover.
    EXPECT_EQ(find_port_by_ext_number(*n, "29  "), std::nullopt);

    const auto modem = find_floating_number(*n, "29  ");
    // Has to stop the test on failure, because the next lines dereference the optional.
    ASSERT_TRUE(modem);
    EXPECT_EQ(modem->position, 6u);
    EXPECT_EQ(modem->code, 0x2240);
    EXPECT_EQ(find_floating_number(*n, "105 "), std::nullopt);

    // The fixture leaves most ports without a number, and those decode to blanks too. A blank text
    // must still find none of them.
    EXPECT_EQ(port_code_of_ext_number(*n, "    "), kNoNumber);
    EXPECT_EQ(port_code_of_ext_number(*n, ""), kNoNumber);
    // Port 5 is jack index 2 with the XDP bit set: 0x0100 | 2 << 3 | 1 = 0x0111.
    EXPECT_EQ(port_code_of_ext_number(*n, "105 "), 0x0111);  // unit 0, jack 2, XDP
    // Port 127 is 64 + 2 * 31 + 1, that is unit 1 in bit 11, jack index 31 from bit 3 up, and the
    // XDP bit.
    EXPECT_EQ(port_code_of_ext_number(*n, "219 "), 0x0100 | 1 << 11 | 31 << 3 | 1);
    EXPECT_EQ(port_code_of_ext_number(*n, "77  "), kNoNumber);
}

TEST(PortCodes, RoundTrip) {
    for (std::size_t p = 0; p < kPortCount; ++p) EXPECT_EQ(port_index_of_code(port_code(p)), p);
    EXPECT_EQ(port_code(0), 0x0100);
    EXPECT_EQ(port_code(64), 0x0900);
    // A word that is no port code still maps to an index within the port table, so using the
    // result as an index stays in range.
    EXPECT_LT(port_index_of_code(0xFFFF), kPortCount);
}

// Six visible places and a terminator. The x fill makes a missing terminator fail the check on
// cell[6].
std::string destination(const SystemDataImage& image, std::uint16_t word) {
    std::array<char, 7> cell;
    cell.fill('x');
    destination_to_text(image, word, cell);
    EXPECT_EQ(cell[6], '\0');
    return std::string(cell.data(), 6);
}

TEST(Destination, DecodeAndEncode) {
    test::NumberingImage n;
    n.set_port(5, 0x715F);      // 105
    n.set_floating(6, 0x019F);  // MODEM: 29
    n.set_floating(4, 0x311F);  // DISA 1: 11
    struct Case {
        std::string text;
        std::uint16_t word;
        std::string shown;
    };
    // Texts that name no destination are stored as 0xFFFF, which shows as "0/" and blanks. The
    // number in "0/105 " is therefore lost on the way back, while "1/105 " stores the port code
    // 0x0111 and returns unchanged.
    const Case cases[] = {
        {"0/105 ", 0xFFFF, "0/    "}, {"0/    ", 0xFFFF, "0/    "}, {"1/105 ", 0x0111, "1/105 "},
        {"1/29  ", 0x2240, "1/29  "},  // a floating number stores its code
        {"1/11  ", 0x2200, "1/11  "}, {"1/77  ", 0xFFFF, "0/    "},  // nobody has it
        {"1/    ", 0xFFFF, "0/    "},  // blank: not the first unnumbered port
        {"1", 0xFFFF, "0/    "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_to_destination(*n, c.text), c.word) << c.text;
        EXPECT_EQ(destination(*n, c.word), c.shown) << c.text;
    }
    // A port code of a port without a number shows blanks after "1/".
    EXPECT_EQ(destination(*n, 0x0100), "1/    ");
}

TEST(Jack, DecodeAndEncode) {
    struct Case {
        std::string text;
        std::uint16_t word;
        std::string shown;
    };
    // Jacks 1 to 32 belong to the first unit and 33 to 64 to the second. Jack 33 is index 0 with
    // the unit bit 0x0800 set, so 0x0900, and jack 32 is 0x0100 | 31 << 3 = 0x01F8.
    const Case cases[] = {
        {"0/12", 0xFFFF, "0/  "}, {"1/00", 0xFFFF, "0/  "},
        {"1/01", 0x0100, "1/01"}, {"1/32", 0x0100 | 31 << 3, "1/32"},
        {"1/33", 0x0900, "1/33"}, {"1/64", 0x0900 | 31 << 3, "1/64"},
        {"1/65", 0xFFFF, "0/  "},  // outside 1-64
        {"1/  ", 0xFFFF, "0/  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_to_jack(c.text), c.word) << c.text;
        std::array<char, 5> cell;
        cell.fill('x');
        jack_to_text(c.word, cell);
        // Reads up to the terminator, so this also needs jack_to_text to write one after the four
        // characters.
        EXPECT_EQ(std::string(cell.data()), c.shown) << c.text;
    }
}

}  // namespace
}  // namespace e7700
