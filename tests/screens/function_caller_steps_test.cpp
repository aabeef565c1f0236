// SPDX-License-Identifier: MIT
// Additional Function and Caller ID through their modules' steps: a switch is one bit of its
// word, a caller's code and name records both ways, and COPY of an entry onto a range.
#include <gtest/gtest.h>

#include <vector>

#include "files/database_file.h"
#include "forms/tables/additional_function.h"
#include "forms/tables/caller_id.h"
#include "screens/system/additional_function.h"
#include "screens/system/caller_id.h"
#include "system_steps_fixture.h"

namespace e7700::testing {
namespace {

// Returns a copy, so a snapshot taken before a store keeps its bytes while the image changes.
// Comparing two snapshots covers the whole image, which catches a stray write outside the block
// under test.
std::vector<std::uint8_t> image_bytes(SystemDataImage& image) {
    const auto all = image.all_bytes();
    return {all.begin(), all.end()};
}

class AdditionalFunctionSteps : public ::testing::Test {
  protected:
    SystemModuleSteps s{additional_function_module};
};

TEST_F(AdditionalFunctionSteps, FncSixteenOfCosThreeIsBitFifteenOfItsWordAlone) {
    s.fill();
    const std::vector<std::uint8_t> before = image_bytes(s.image());
    s.set_index(fnc_field(6, 16), 1);  // line 7: COS3
    s.store();
    std::vector<std::uint8_t> expected = before;
    // COS3's word is at 0xCFAE + 2 * 2 = 0xCFB2, low byte first, so bit 15 is 0x80 of the second
    // byte. Assigning the whole byte also requires FNC 9 to 15 to be off.
    expected[0xCFB2 + 1] = 0x80;
    EXPECT_EQ(image_bytes(s.image()), expected);
}

TEST_F(AdditionalFunctionSteps, EachLineIsItsWord) {
    struct Case {
        int line, fnc;
        std::size_t word;
        std::uint16_t bit;
    };
    // The 20 lines fall into three runs of consecutive words: 0-3 SYS, 4-11 COS, 12-19 TRG. Within
    // a run the offset grows by 2 per line, and FNC n is bit n - 1: COS8 is 0xCFAE + 2 * 7 =
    // 0xCFBC, and its FNC 2 is 0x0002.
    const Case cases[] = {
        {0, 1, 0x8370, 0x0001},   // SYS1 FNC 1
        {3, 16, 0x8376, 0x8000},  // SYS4 FNC 16
        {4, 9, 0xCFAE, 0x0100},   // COS1 FNC 9
        {11, 2, 0xCFBC, 0x0002},  // COS8 FNC 2
        {12, 5, 0x2A9A, 0x0010},  // TRG1 FNC 5
        {19, 8, 0x2AA8, 0x0080},  // TRG8 FNC 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line << " FNC " << c.fnc);
        // With a single bit clear, a field that read a neighbour's bit or another line's word
        // would show the wrong switch.
        s.set_word(c.word, static_cast<std::uint16_t>(0xFFFF & ~c.bit));
        s.fill();
        for (int fnc = 1; fnc <= 16; ++fnc)
            EXPECT_EQ(s.index(fnc_field(c.line, fnc)), fnc == c.fnc ? 0 : 1) << fnc;
        s.set_index(fnc_field(c.line, c.fnc), 1);
        // One switch goes on and another off in the same store, so both setting and clearing a bit
        // are proved. For FNC 9 the word goes from 0xFEFF to 0xFFFE.
        s.set_index(fnc_field(c.line, c.fnc == 1 ? 2 : 1), 0);
        s.store();
        const std::uint16_t other = c.fnc == 1 ? 0x0002 : 0x0001;
        EXPECT_EQ(s.word(c.word), 0xFFFF & ~other);
        s.set_word(c.word, 0);
    }
}

class CallerIdSteps : public ::testing::Test {
  protected:
    CallerIdSteps() {
        // EXPECT, because gtest's ASSERT macros cannot be used in a constructor; after a failed
        // load the test body still runs.
        EXPECT_TRUE(succeeded(load_database_file(s.image(), E7700_FIXTURES "/AUX_CALLER.DBD")));
    }
    static int code(int row) { return caller_field(row, CallerColumn::code); }
    static int name(int row) { return caller_field(row, CallerColumn::name); }
    // Entries count from 1, while rows on a page count from 0. A code record takes 6 bytes, so
    // entry 3 is at 0xC33E + 12 = 0xC34A; a name record takes 16.
    static std::size_t code_record(int entry) { return 0xC33E + 6 * std::size_t(entry - 1); }
    static std::size_t name_record(int entry) { return 0x0912 + 16 * std::size_t(entry - 1); }
    std::vector<std::uint8_t> record(std::size_t offset, std::size_t bytes) {
        const auto b = s.image().bytes(offset, bytes);
        return {b.begin(), b.end()};
    }

    SystemModuleSteps s{caller_id_module};
};

TEST_F(CallerIdSteps, PagesShowTheirTenEntries) {
    s.fill(0);
    EXPECT_EQ(s.text(code(0)), "0612345678 ");
    EXPECT_EQ(s.text(name(0)), "HEAD OFFICE    ");
    EXPECT_EQ(s.text(code(1)), "01234567890");
    EXPECT_EQ(s.text(name(1)), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(s.text(code(2)), std::string(11, ' '));  // a count of 0
    EXPECT_EQ(s.text(name(2)), std::string(15, ' '));
    s.fill(1);
    EXPECT_EQ(s.text(code(0)), "5551234    ");
    EXPECT_EQ(s.text(name(0)), "Smith & Co.    ");
    // Page p holds entries 10p + 1 to 10p + 10, so row 9 of page 49 is entry 500, the last.
    s.fill(49);
    EXPECT_EQ(s.text(code(9)), "9          ");
    EXPECT_EQ(s.text(name(9)), "LAST ENTRY     ");
}

TEST_F(CallerIdSteps, CodeZeroSixOneTwoStoresCountFourAndItsCodes) {
    s.fill(0);
    s.set(code(2), "0612       ");
    s.store(0);
    // Read as low-byte-first words this is 4A61 2FFF FFFF: the count 4, then the digits from the
    // high nibble down, with 0 coded as A and unused places as F. The count and 11 digits fill the
    // 12 nibbles exactly.
    EXPECT_EQ(record(code_record(3), 6),
              (std::vector<std::uint8_t>{0x61, 0x4A, 0xFF, 0x2F, 0xFF, 0xFF}));
    // Digits after a blank are not stored; a blank code is a count of 0.
    s.set(code(2), "12 3");
    s.set(code(3), "");
    s.store(0);
    // Only the 12 before the blank counts: count 2, digits 1 and 2, then F.
    EXPECT_EQ(s.word(code_record(3)), 0x212F);
    EXPECT_EQ(record(code_record(4), 6),
              (std::vector<std::uint8_t>{0xFF, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(CallerIdSteps, NamesKeepTheirFifteenthCharacterInByteFifteen) {
    s.fill(0);
    s.set(name(4), "123456789012345");
    s.set(name(5), "Ab");
    s.store(0);
    const std::vector<std::uint8_t> full = record(name_record(5), 16);
    // The first 14 characters are stored in swapped pairs, so byte 0 holds the second one. The
    // fifteenth skips byte 14, which stays 0xFF even for a short name, and unused characters are
    // 0.
    EXPECT_EQ(full[14], 0xFF);
    EXPECT_EQ(full[15], '5');
    EXPECT_EQ(full[0], '2');
    EXPECT_EQ(record(name_record(6), 16),
              (std::vector<std::uint8_t>{'b', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0}));
    s.fill(0);
    EXPECT_EQ(s.text(name(4)), "123456789012345");
}

TEST_F(CallerIdSteps, StoringAPageLeavesBlock26AndTheOtherPagesAlone) {
    const std::vector<std::uint8_t> before = image_bytes(s.image());
    s.fill(3);
    // Nothing was edited, so page 3's own records must also come back byte for byte.
    s.store(3);
    EXPECT_EQ(image_bytes(s.image()), before);
}

TEST_F(CallerIdSteps, CopyEntryThreeOntoAllEntries) {
    s.fill(0);
    s.set(code(2), "777");
    s.set(name(2), "COPIED");
    s.store(0);
    const std::vector<std::uint8_t> code3 = record(code_record(3), 6);
    const std::vector<std::uint8_t> name3 = record(name_record(3), 16);
    // Taken after the store and before the copy, so a difference at the end can only come from the
    // copy.
    const std::vector<std::uint8_t> block26 = record(0x2B08, 1000);
    s.copy(3, 1, 500);
    // The range includes the source, entry 3, which must survive being its own target. ASSERT
    // stops at the first bad entry instead of reporting hundreds.
    for (int e = 1; e <= 500; ++e) {
        ASSERT_EQ(record(code_record(e), 6), code3) << e;
        ASSERT_EQ(record(name_record(e), 16), name3) << e;
    }
    EXPECT_EQ(record(0x2B08, 1000), block26);
}

TEST_F(CallerIdSteps, CopyOntoARangeLeavesTheOthers) {
    s.copy(1, 498, 499);
    // Page 49 starts at entry 491, so rows 7 and 8 are the targets 498 and 499. Rows 6 and 9 are
    // the neighbours 497 and 500, which would reveal a range one entry too long at either end.
    s.fill(49);
    EXPECT_EQ(s.text(code(7)), "0612345678 ");
    EXPECT_EQ(s.text(code(8)), "0612345678 ");
    EXPECT_EQ(s.text(name(8)), "HEAD OFFICE    ");
    EXPECT_EQ(s.text(code(9)), "9          ");
    EXPECT_EQ(s.text(code(6)), std::string(11, ' '));
}

}  // namespace
}  // namespace e7700::testing
