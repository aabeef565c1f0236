// SPDX-License-Identifier: MIT
// Account Code/Special Carrier, Timer and Voice Mail through their modules' steps: where each
// value is kept, what is stored and shown, and the timers' range check.
#include <gtest/gtest.h>

#include <vector>

#include "forms/tables/account_code.h"
#include "forms/tables/voice_mail.h"
#include "screens/system/account_code.h"
#include "screens/system/timer.h"
#include "screens/system/voice_mail.h"
#include "system_steps_fixture.h"

namespace e7700::testing {
namespace {

// Reads n consecutive 16-bit words. The offset counts bytes, hence the step of 2: three words from
// 0x3B7C are those at 0x3B7C, 0x3B7E and 0x3B80.
std::vector<std::uint16_t> words_at(SystemModuleSteps& s, std::size_t offset, std::size_t n) {
    std::vector<std::uint16_t> w;
    for (std::size_t i = 0; i < n; ++i) w.push_back(s.word(offset + 2 * i));
    return w;
}

using Column = AccountCodeColumn;
// Byte offsets of two tables whose records take 6 bytes, or three words, each. Row 19 of the
// account codes is therefore at 0x3AF0 + 114 = 0x3B62.
constexpr std::size_t kAccountCodes = 0x3AF0, kCarriers = 0x3B70;

// A record holds the digit count in its first four bits, then one four-bit code per digit, and 0xF
// in the rest. "12" becomes 2, 1, 2, F, which is 0x212F. Zero is coded as A, so ten digits start
// with count A and end in 0x89AF.
TEST(AccountCodeSteps, CodesEndAtTheirFirstBlank) {
    SystemModuleSteps s{account_code_module};
    s.fill();
    EXPECT_EQ(s.text(account_code_field(0, Column::account_code)), std::string(10, ' '));
    s.set(account_code_field(0, Column::account_code), "12        ");
    s.set(account_code_field(19, Column::account_code), "1234567890");
    s.set(account_code_field(2, Column::special_carrier), "*#0 12");
    s.store();
    EXPECT_EQ(words_at(s, kAccountCodes, 3), (std::vector<std::uint16_t>{0x212F, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(words_at(s, kAccountCodes + 6 * 19, 3),
              (std::vector<std::uint16_t>{0xA123, 0x4567, 0x89AF}));
    // A blank code is the empty field.
    EXPECT_EQ(words_at(s, kAccountCodes + 6, 3),
              (std::vector<std::uint16_t>{0x0FFF, 0xFFFF, 0xFFFF}));
    // Here * is B, # is C and 0 is A, giving 0x3BCA with count 3. The "12" typed after the blank
    // is dropped, and the next fill shows only "*#0".
    EXPECT_EQ(words_at(s, kCarriers + 12, 3), (std::vector<std::uint16_t>{0x3BCA, 0xFFFF, 0xFFFF}));
    s.fill();
    EXPECT_EQ(s.text(account_code_field(2, Column::special_carrier)), "*#0    ");
    EXPECT_EQ(s.text(account_code_field(19, Column::account_code)), "1234567890");
}

// A page of values within their ranges.
constexpr const char* kValidTimers[] = {"000", "03", "01",  "03", "1",  "01", "01", "005",
                                        "05",  "01", "003", "00", "00", "0",  "0"};

class TimerSteps : public ::testing::Test {
  protected:
    // Gives all 15 rows a value that passes, so the result of a check depends only on the row a
    // test changes afterwards.
    void set_valid_page() {
        for (int r = 0; r < 15; ++r) s.set(r, kValidTimers[r]);
    }
    SystemModuleSteps s{timer_module};
};

TEST_F(TimerSteps, ValuesWithLeadingZerosAndTimesCountedInRings) {
    struct Case {
        int row;
        std::size_t offset;
        std::uint8_t stored;
        const char* shown;
        const char* typed;
        std::uint8_t stores;
    };
    const Case cases[] = {
        {0, 0x4435, 30, "030", "240", 240},  // Hold Recall
        {1, 0x4434, 60, "12", "12", 60},     // Transfer Recall, rings x 5
        {1, 0x4434, 63, "", "48", 240},      // a stored 63 is no count of rings: blank
        {1, 0x4434, 63, "", "  ", 63},       // and its blank passes and stores nothing
        {2, 0x443A, 20, "04", "1", 5},       // No Answer
        {3, 0x443B, 30, "06", "3", 15},      // Intercept
        {4, 0x4437, 3, "3", "5", 5},         // Pickup Dial Waiting
        {5, 0x443D, 5, "05", "64", 64},      // CO Call Duration
        {6, 0x443C, 10, "10", "1", 1},       // CO-CO Call Duration
        {7, 0x4439, 15, "015", "120", 120},  // 1st Digit
        {8, 0x4438, 10, "10", "5", 5},       // Inter Digit
        {9, 0x4442, 5, "05", "30", 30},      // Redial Repeat
        {10, 0x4443, 6, "006", "120", 120},  // Redial Interval, tens of seconds
        {11, 0x4441, 15, "15", "40", 40},    // CO Dial Starting, hundreds of ms
        {12, 0x4436, 0, "00", "  ", 0},      // Count Start: blank is 0
        {13, 0x443E, 10, "2", "6", 30},      // DISA Delayed Answer, rings x 5
        {13, 0x443E, 7, "", "", 7},          // 7 is no count of rings
        {14, 0x443F, 3, "3", "7", 7},        // DISA Prolong
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        s.set_byte(c.offset, c.stored);
        s.fill();
        EXPECT_EQ(s.text(c.row), c.shown);
        set_valid_page();
        s.set(c.row, c.typed);
        EXPECT_EQ(s.check(), std::nullopt);
        s.store();
        EXPECT_EQ(s.byte(c.offset), c.stores);
    }
}

// The timers occupy 0x4434 to 0x4443 except for 0x4440, and the other two bytes follow directly. A
// store that wrote whole 16-bit words would overwrite 0x4440 along with the timer at 0x4441.
TEST_F(TimerSteps, BytesOfOtherScreensStay) {
    s.set_byte(0x4440, 0x5A);
    s.set_byte(0x4444, 16);
    s.set_byte(0x4445, 32);
    s.fill();
    for (int r = 0; r < 15; ++r) s.set(r, "5");
    s.store();
    EXPECT_EQ(s.byte(0x4440), 0x5A);
    EXPECT_EQ(s.byte(0x4444), 16);
    EXPECT_EQ(s.byte(0x4445), 32);
}

// The check returns the first row that fails, or nothing when the page passes. Most cases sit just
// outside a limit, such as 241 where 240 is accepted. A blank counts as 0, which row 12 accepts
// and row 4 does not.
TEST_F(TimerSteps, ValuesOutsideTheirRangeFailInRowOrder) {
    struct Case {
        int row;
        const char* typed;
        bool passes;
    };
    const Case cases[] = {
        {0, "241", false}, {1, "02", false}, {1, "49", false}, {4, " ", false},
        {12, " ", true},   {10, "2", false}, {10, "3", true},  {11, "41", false},
        {13, "7", false},  {14, "0", true},  {7, "4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << " " << c.typed);
        set_valid_page();
        s.set(c.row, c.typed);
        EXPECT_EQ(s.check(), c.passes ? std::nullopt : std::optional<int>(c.row));
    }
    set_valid_page();
    // Row 9 is spoiled before row 3, yet row 3 is reported: the order of the rows counts, not that
    // of typing.
    s.set(9, "99");
    s.set(3, "99");
    EXPECT_EQ(s.check(), 3);
}

// "4 8" is 4, checked and stored alike: 20 for Transfer Recall's rings; "1 2" is refused.
TEST_F(TimerSteps, ABlankInsideEndsTheNumberForTheCheckAndTheStoreAlike) {
    set_valid_page();
    s.set(1, "1 2");
    // Read as 1, this is below the row's least value of 3. Skipping the blank would give 12, which
    // is in range.
    EXPECT_EQ(s.check(), 1);
    s.set(1, "4 8");
    EXPECT_EQ(s.check(), std::nullopt);
    s.store();
    EXPECT_EQ(s.byte(0x4434), 20);
}

TEST_F(TimerSteps, AValueWiderThanItsFieldIsRefusedNotCut) {
    s.set_byte(0x4437, 18);  // Pickup Dial Waiting shows one digit
    s.fill();
    EXPECT_EQ(s.text(4), "18");
    set_valid_page();
    // Typed again because the valid page replaced it. Cut to its first digit it would be "1",
    // which passes, and a different time would be stored without notice.
    s.set(4, "18");
    EXPECT_EQ(s.check(), 4);
}

// Byte offsets of the tones, one word each, and of the commands, five words each.
constexpr std::size_t kTones = 0xBA6C, kCommands = 0xB878;

// A tone packs its count and up to three codes into one word: "p5" is count 2, P as 0, then 5 and
// a filling F, so 0x205F. A command keeps its count in the high byte of the first word and its
// codes in the four words after it, so "p1h#" gives 0x04FF and 0x01DC, with H as D and # as C.
// Sixteen characters fill the record with no F left over in the code words. Lower case letters
// come back as capitals.
TEST(VoiceMailSteps, TonesAndCommands) {
    SystemModuleSteps s{voice_mail_module};
    s.fill();
    s.set(0, "p5");
    s.set(9, "*#0");
    s.set(voice_mail_layout::status_tones + 0, "p1h#");  // Leave Message
    s.set(voice_mail_layout::status_tones + 3, "1234567890*#P123");
    s.store();
    EXPECT_EQ(s.word(kTones), 0x205F);
    EXPECT_EQ(s.word(kTones + 18), 0x3BCA);
    EXPECT_EQ(s.word(kTones + 2), 0x0FFF);  // empty
    EXPECT_EQ(words_at(s, kCommands, 5),
              (std::vector<std::uint16_t>{0x04FF, 0x01DC, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(words_at(s, kCommands + 10, 5),
              (std::vector<std::uint16_t>{0x00FF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(words_at(s, kCommands + 30, 5),
              (std::vector<std::uint16_t>{0x10FF, 0x1234, 0x5678, 0x9ABC, 0x0123}));
    s.fill();
    EXPECT_EQ(s.text(0), "P5 ");
    EXPECT_EQ(s.text(voice_mail_layout::status_tones + 0), "P1H#            ");
    EXPECT_EQ(s.text(voice_mail_layout::status_tones + 3), "1234567890*#P123");
}

}  // namespace
}  // namespace e7700::testing
