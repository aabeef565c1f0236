// SPDX-License-Identifier: MIT
// Speed Dial, Absent Message and Flexible Numbering through their modules' steps: where each
// entry is kept, what is stored and shown, and the checks with the field they name.
#include <gtest/gtest.h>

#include <vector>

#include "forms/tables/flexible_numbering.h"
#include "forms/tables/speed_dial.h"
#include "screens/system/absent_message.h"
#include "screens/system/flexible_numbering.h"
#include "screens/system/speed_dial.h"
#include "sysdata/ext_numbers.h"
#include "system_steps_fixture.h"

namespace e7700::testing {
namespace {

// Copies the bytes out as a vector, so that EXPECT_EQ can compare them with a literal list and
// print both on a mismatch.
std::vector<std::uint8_t> bytes_at(SystemDataImage& image, std::size_t offset, std::size_t n) {
    const auto b = image.bytes(offset, n);
    return {b.begin(), b.end()};
}

using Column = SpeedDialColumn;
// A name takes 10 bytes an entry, a number 14: one word for the digit count, then six words of
// four digits, which makes the 24 columns of the cell.
constexpr std::size_t kNames = 0xBF56, kNumbers = 0x8A98;

class SpeedDialSteps : public ::testing::Test {
  protected:
    // GoogleTest builds the fixture anew for each test, so nothing stored by one test reaches the
    // next.
    SystemModuleSteps s{speed_dial_module};
};

TEST_F(SpeedDialSteps, EntriesOfEachPage) {
    struct Case {
        int page, row;
        std::size_t entry;
    };
    // A page holds 20 entries, so the entry is 20 * page + row: page 2, row 3 gives 43, and page
    // 4, row 19 gives 99, the last one.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 3, 43}, Case{4, 19, 99}}) {
        SCOPED_TRACE(c.entry);
        s.fill(c.page);
        s.set(speed_dial_field(c.row, Column::name), "AB");
        // The blank ends the number: only 1234 is stored and counted, and 567 is gone when the
        // page is filled again.
        s.set(speed_dial_field(c.row, Column::number), "1234 567");
        s.store(c.page);
        // The two characters of each pair are swapped, so AB lies as B, A. Blanks of a name are
        // stored as zero bytes, unlike those of an absent message.
        EXPECT_EQ(bytes_at(s.image(), kNames + 10 * c.entry, 10),
                  (std::vector<std::uint8_t>{'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(s.word(kNumbers + 14 * c.entry), 0x04FF);  // four digits, then 0xFF
        // The first digit is in the top four bits. Unused digit places are filled with F, up to
        // the last word at offset 12.
        EXPECT_EQ(s.word(kNumbers + 14 * c.entry + 2), 0x1234);
        EXPECT_EQ(s.word(kNumbers + 14 * c.entry + 12), 0xFFFF);
        // Filling again reads the cells back from the image, so the texts below are what was
        // stored, not what was typed.
        s.fill(c.page);
        EXPECT_EQ(s.text(speed_dial_field(c.row, Column::name)), "AB        ");
        EXPECT_EQ(s.text(speed_dial_field(c.row, Column::number)), "1234                    ");
    }
    // Storing a page writes its own entries only: those of page 1 stayed as they were.
    EXPECT_EQ(s.word(kNumbers + 14 * 98), 0x00FF);
    // Entries 20 and 39 are the first and last of page 1. Had that page been stored, their blank
    // numbers would read 0x00FF here and 0xFFFF in the last word.
    EXPECT_EQ(s.word(kNumbers + 14 * 20), 0);
    EXPECT_EQ(s.word(kNumbers + 14 * 39 + 12), 0);
}

TEST_F(SpeedDialSteps, BlankEntriesAndStoredZeros) {
    s.fill(1);
    EXPECT_EQ(s.text(speed_dial_field(5, Column::name)), "          ");
    EXPECT_EQ(s.text(speed_dial_field(5, Column::number)), std::string(24, ' '));
    s.store(1);
    // Row 5 of page 1 is entry 25. Its zero words show as blanks, yet storing those blanks writes
    // a count of 0 and F digits over them.
    EXPECT_EQ(s.word(kNumbers + 14 * 25), 0x00FF);  // no digits
    EXPECT_EQ(s.word(kNumbers + 14 * 25 + 2), 0xFFFF);
    EXPECT_EQ(bytes_at(s.image(), kNames + 10 * 25, 10), std::vector<std::uint8_t>(10, 0));
}

TEST_F(SpeedDialSteps, SecretMarksComeInPairs) {
    struct Case {
        const char* number;
        bool passes;
    };
    // S and s count alike, and the marks must be even in number. Blanks do not end the count: "1 S
    // 2 s S" has three marks and fails, as does a single mark in the 22nd column.
    const Case cases[] = {{"S123", false},      {"S123S", true}, {"s12S", true},
                          {"1 S 2 s S", false}, {"", true},      {"123456789012345678901S", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        s.fill(3);
        s.set(speed_dial_field(7, Column::number), c.number);
        EXPECT_EQ(s.check(3), c.passes ? std::nullopt
                                       : std::optional<int>(speed_dial_field(7, Column::number)));
    }
}

// Each message takes 18 bytes: one word, then 16 characters.
constexpr std::size_t kMessages = 0xCF0A;

TEST(AbsentMessageSteps, PlacesCountedInTheFirstWordAndTextSwapped) {
    SystemModuleSteps s{absent_message_module};
    // The low 12 bits are set beforehand to show that a store replaces only the top four, which
    // take the count of % places: six here, giving 0x6ABC.
    s.set_word(kMessages + 18 * 4, 0x0ABC);
    s.fill();
    s.set(4, "Back at %%:%%:%%");
    s.store();
    EXPECT_EQ(s.word(kMessages + 18 * 4), 0x6ABC);
    EXPECT_EQ(bytes_at(s.image(), kMessages + 18 * 4 + 2, 4),
              (std::vector<std::uint8_t>{'a', 'B', 'k', 'c'}));
    // Blanks are stored as blanks, also those the cell does not hold.
    s.set(8, "Out");
    s.store();
    EXPECT_EQ(bytes_at(s.image(), kMessages + 18 * 8 + 2, 6),
              (std::vector<std::uint8_t>{'u', 'O', ' ', 't', ' ', ' '}));
    EXPECT_EQ(s.word(kMessages + 18 * 8), 0x0000);
    s.fill();
    EXPECT_EQ(s.text(4), "Back at %%:%%:%%");
    EXPECT_EQ(s.text(8), "Out             ");
    // Zero bytes (a message never stored) show as blanks.
    EXPECT_EQ(s.text(0), std::string(16, ' '));
}

TEST(AbsentMessageSteps, AtMostSevenPlaces) {
    SystemModuleSteps s{absent_message_module};
    s.fill();
    s.set(6, "%%%%%%%");
    EXPECT_EQ(s.check(), std::nullopt);
    // Eight places in two groups: the count runs over the whole message, so the colon does not
    // start a new one.
    s.set(6, "%%%%:%%%%");
    EXPECT_EQ(s.check(), 6);
}

// The numbering plan of the check tests: ports and floating numbers without numbers, except
// those a test gives one.
class FlexibleNumberingSteps : public ::testing::Test {
  protected:
    FlexibleNumberingSteps() {
        for (int id : {kExtNumberBlock, kFloatingNumberBlock}) {
            const auto words = s.image().block_words(SystemDataImage::block(id));
            for (std::size_t i = 0; i < words.size(); ++i) words.set(i, kNoNumber);
        }
        // 0x0FFF is a feature without a code: a digit count of 0 and three unused digits.
        for (int f = 1; f <= 53; ++f) s.set_word(feature_word(f), 0x0FFF);
        s.fill();
    }
    // Features count from 1, one word each: feature 17 is at 0x0082 + 32 = 0x00A2.
    static std::size_t feature_word(int feature) {
        return 0x0082 + 2 * static_cast<std::size_t>(feature - 1);
    }
    // Changes the cell only. The feature's word in the image stays as it was until store().
    void set_feature(int feature, std::string_view digits) {
        s.set(flexible_numbering_field(feature), digits);
    }

    SystemModuleSteps s{flexible_numbering_module};
};

TEST_F(FlexibleNumberingSteps, FeatureWordsBothWays) {
    // The top four bits hold the digit count, the rest up to three digit codes from the left, with
    // F for unused ones. Digit 0 has the code A, so 0x21AF is "10"; # has the code C.
    s.set_word(feature_word(17), 0x19FF);
    s.set_word(feature_word(1), 0x21AF);
    s.set_word(feature_word(53), 0x3C99);
    s.fill();
    EXPECT_EQ(s.text(flexible_numbering_field(17)), "9  ");
    EXPECT_EQ(s.text(flexible_numbering_field(1)), "10 ");
    EXPECT_EQ(s.text(flexible_numbering_field(53)), "#99");
    set_feature(30, "91");
    set_feature(21, " *2");  // blanks removed
    set_feature(53, "   ");
    s.store();
    EXPECT_EQ(s.word(feature_word(30)), 0x291F);
    EXPECT_EQ(s.word(feature_word(21)), 0x2B2F);  // the codes of * and 2
    EXPECT_EQ(s.word(feature_word(53)), 0x0FFF);
    EXPECT_EQ(s.word(feature_word(17)), 0x19FF);
    // Block 0x08 beyond the 53 features is not this screen's.
    EXPECT_EQ(s.word(feature_word(54)), 0);
}

// Two codes clash when they are equal or one begins the other. The field reported is the one read
// first on the screen, whichever code is shorter: "91" in feature 30 is named, not the "9" in
// feature 17.
TEST_F(FlexibleNumberingSteps, NumbersThatHideOthersFailOnTheEarlierCell) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> features;
        std::optional<int> fails_on;  // feature
    };
    const std::vector<Case> cases = {
        // Feature 30 (cell 28) comes before feature 17 (cell 48).
        {"9 and 91", {{17, "9"}, {30, "91"}}, 30},
        {"9 and 8", {{17, "9"}, {30, "8"}}, std::nullopt},
        {"equal codes", {{21, "*1"}, {40, "*1"}}, 21},
        {"a block and a code", {{1, "1"}, {20, "12"}}, 1},
        {"blanks removed", {{17, " 9"}, {30, "9 1"}}, 30},
        {"the third column is read with its row", {{41, "#1"}, {2, "2"}, {22, "#"}}, 41},
        {"distinct plan",
         {{1, "1"}, {2, "2"}, {17, "0"}, {18, "9"}, {20, "*1"}, {21, "*2"}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are never stored, so filling from the unchanged image clears the codes of the
        // case before.
        s.fill();
        for (const auto& [feature, digits] : c.features) set_feature(feature, digits);
        EXPECT_EQ(s.check(), c.fails_on ? std::optional<int>(flexible_numbering_field(*c.fails_on))
                                        : std::nullopt);
    }
}

TEST_F(FlexibleNumberingSteps, BlocksThatNumbersAreBuiltOnCannotBeEmptied) {
    set_feature(1, "1");
    set_feature(2, "2");
    // Port 7 is built on block 1 (index 0), the MODEM's floating number on block 2 (index 1).
    s.image().words(0x90EE + 2 * 7, 1).set(0, 0x0100 | 0x00FF);
    // The top four bits of a number's word are the block index: 0x01FF gives 0 and 0x1109 gives 1.
    s.image().words(0x9010 + 2 * 6, 1).set(0, 0x1100 | 0x0009);
    EXPECT_EQ(s.check(), std::nullopt);
    set_feature(2, "  ");
    EXPECT_EQ(s.check(), flexible_numbering_field(2));
    // Block 2 is still empty here, so both blocks are now at fault and the earlier one is named.
    set_feature(1, "");
    EXPECT_EQ(s.check(), flexible_numbering_field(1));
    // Words without a number are built on no block, not on block 16.
    set_feature(1, "1");
    // Blocks 1 and 2 get their codes back, which leaves the emptied block 16 as the only one that
    // could make the check fail.
    set_feature(2, "2");
    set_feature(16, "  ");
    EXPECT_EQ(s.check(), std::nullopt);
}

}  // namespace
}  // namespace e7700::testing
