// SPDX-License-Identifier: MIT
// The codecs of the trunk group and station columns: the extension number clash rule, access
// codes, and pool records.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sysdata/codec_fixture.h"
#include "sysdata/dial_pool.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/trunk_codes.h"

namespace e7700 {
namespace {

TEST(ExtNumberClash, OneNumberFollowedByMoreDigits) {
    test::NumberingImage n;  // leading entries "2", "1", "10", "#", "345"
    const auto word = [&](const char* text) { return text_to_ext_number(*n, text); };
    struct Case {
        const char* a;
        const char* b;
        bool clash;
    };
    const Case cases[] = {
        {"101", "1012", true},   {"101", "102", false}, {"101", "101", true},
        {"1012", "1013", false}, {"10", "101", true},  // "10" is dialled before "101" is
        {"101", "1023", false},  {"21", "210", true},   {"21", "12", false},
        {"3451", "34", false},  // "34" is not a number of this plan
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(ext_numbers_clash(*n, word(c.a), word(c.b)), c.clash);
        EXPECT_EQ(ext_numbers_clash(*n, word(c.b), word(c.a)), c.clash);
    }
    EXPECT_FALSE(ext_numbers_clash(*n, kNoNumber, kNoNumber));
    EXPECT_FALSE(ext_numbers_clash(*n, word("101"), kNoNumber));
    // The same digits through another entry: "1" + "0", "5" against "10" + "5".
    EXPECT_TRUE(ext_numbers_clash(*n, 0x32A5, 0x715F));
}

TEST(ExtNumberClash, AgainstEveryOtherPortAndTheFloatingNumbers) {
    test::NumberingImage n;
    n.set_port(0, text_to_ext_number(*n, "101"));
    n.set_port(127, text_to_ext_number(*n, "102"));
    EXPECT_FALSE(ext_number_clashes(*n, 0));  // a port never clashes with itself
    n.set_port(127, text_to_ext_number(*n, "1012"));
    EXPECT_TRUE(ext_number_clashes(*n, 0));
    EXPECT_TRUE(ext_number_clashes(*n, 127));
    n.set_port(127, kNoNumber);
    n.set_floating(6, text_to_ext_number(*n, "10"));  // the MODEM
    EXPECT_TRUE(ext_number_clashes(*n, 0));
}

TEST(AccessCodes, BothWays) {
    struct Case {
        std::string cell;
        std::uint8_t code;
        std::string shown;
    };
    const Case cases[] = {
        {" 5", 0x5F, "5 "},  // typed in the second place alone: moves to the first
        {"5 ", 0x5F, "5 "}, {"51", 0x51, "51"}, {"0*", 0xAB, "0*"},
        {"  ", 0xFF, "  "}, {"", 0xFF, "  "},   {"*", 0xBF, "* "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(text_to_access_code(c.cell), c.code);
        std::array<char, 3> cell;
        cell.fill('x');
        access_code_to_text(c.code, cell);
        EXPECT_EQ(std::string(cell.data()), c.shown);
    }
    // Nibbles without a character of their own show blanks.
    std::array<char, 3> cell;
    access_code_to_text(0x0C, cell);
    EXPECT_EQ(std::string(cell.data()), "  ");
}

TEST(PoolRecords, WhichKeyWordsHoldOne) {
    EXPECT_TRUE(holds_pool_record(0x2000));
    EXPECT_TRUE(holds_pool_record(0x2C00 | 799));
    EXPECT_FALSE(holds_pool_record(kOneTouchNoNumber));
    EXPECT_FALSE(holds_pool_record(0x2000 | 800));  // beyond the half: nothing to give back
    EXPECT_FALSE(holds_pool_record(0x0000));        // not a pool reference at all
}

}  // namespace
}  // namespace e7700
