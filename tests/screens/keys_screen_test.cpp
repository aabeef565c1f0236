// SPDX-License-Identifier: MIT
// The key screens on the fake terminal in BATCH mode: the number prompts and the jacks and
// consoles they allow, the object's number on its page, F7 storing or refusing the page, and
// COPY through the range dialog within the covered unit.
#include <gtest/gtest.h>

#include "console/messages.h"
#include "forms/tables/dss_consoles.h"
#include "forms/tables/flexible_keys_1.h"
#include "forms/tables/flexible_keys_2.h"
#include "line_station_fixture.h"
#include "screens/line_station/dss_consoles.h"
#include "screens/line_station/flexible_keys_1.h"
#include "screens/line_station/flexible_keys_2.h"

namespace e7700::testing {
namespace {

constexpr int kCoKeys = 0x4C;

class KeyScreens : public LineStationScreenTest {
  protected:
    KeyScreens() {
        for (int id : {0x4C, 0x4D, 0x4E, 0x4F}) fill_words(image, id, kOneTouchNoNumber);
        fill_words(image, 0x49, kNoNumber);
        image.set_system_configuration(SystemConfiguration::master_only);
    }
    std::uint16_t co_key(int jack, int k) const { return word_of(image, kCoKeys, jack - 1, k - 1); }
};

TEST_F(KeyScreens, JackPromptAllowsTheCoveredUnitsJacksOnly) {
    terminal.type_text("40\r05\r").type(KEY_F6).type(KEY_F1).type(KEY_F8);
    EXPECT_EQ(run(flexible_keys_1_module), ScreenResult::left);
    EXPECT_EQ(terminal.beeps(), 1);  // jack 40 is the slave unit's
    EXPECT_TRUE(terminal.showed(1, "Flexible Keys 1"));
    EXPECT_TRUE(terminal.showed(24, "Enter jack no. = [40]"));
    EXPECT_EQ(terminal.text_when_key_read(3, 1, 24, 21), "Enter jack no. = [  ]");  // cleared
    EXPECT_EQ(terminal.text_when_key_read(6, 1, 3, 11), "Jack No. 05");
    EXPECT_EQ(terminal.text_when_key_read(7, 1, 3, 11), "Jack No. 06");
    EXPECT_TRUE(terminal.showed(24, "Enter jack no. = [05]"));  // the number typed last
}

// The number prompt's strip names its keys; F4 opens the screen's help, which begins by telling
// what the prompt asks, and F8 there comes back to the prompt.
TEST_F(KeyScreens, TheNumberPromptShowsItsKeysAndItsHelp) {
    const struct {
        const ScreenModule& module;
        std::string_view help;
    } cases[] = {
        {flexible_keys_1_module, "The 24 CO keys of the telephone on one jack."},
        {flexible_keys_2_module, "The PF keys and key names of the telephone on a jack"},
        {dss_consoles_module, "One DSS console per page: type its number"},
    };
    std::size_t first_key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.help);
        terminal.type(KEY_F4).type(KEY_F8).type(KEY_F8);
        EXPECT_EQ(run(c.module), ScreenResult::left);
        EXPECT_EQ(terminal.text_when_key_read(first_key, 31, 25, 6), "4 HELP");
        EXPECT_EQ(terminal.text_when_key_read(first_key, 71, 25, 6), "8 EXIT");
        bool help_shown = false;
        for (int row = 1; row <= 24; ++row)
            help_shown =
                help_shown || terminal.text_when_key_read(first_key + 1, 1, row, 80).find(c.help) !=
                                  std::string::npos;
        EXPECT_TRUE(help_shown);
        EXPECT_EQ(terminal.text_when_key_read(first_key + 2, 1, 24, 6), "Enter ");  // back
        first_key += 3;
    }
}

// Jack 1's CO key 1 is of a kind no screen knows: blank on the page; the cursor passing
// through it and an F7 for another key leave its word, and only a kind chosen replaces it.
TEST_F(KeyScreens, AKeyOfAnUndefinedKindShowsBlankAndOnlyAChosenKindReplacesIt) {
    set_word_of(image, kCoKeys, 0, 0, 0xC0DE);
    terminal.type_text("01\r").type(KEY_ENTER).type(KEY_SPACE).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(flexible_keys_1_module), ScreenResult::left);
    EXPECT_EQ(terminal.text_when_key_read(3, 14, 8, 29), "CO01" + std::string(25, ' '));
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(co_key(1, 1), 0xC0DE);
    EXPECT_EQ(co_key(1, 13) >> 12, 3u);  // CO key 13 took the kind chosen: MSG WAIT
    // Space three times from no kind: S-CO, DSS, then a one-touch key without a number.
    terminal.type_text("01\r").type(KEY_SPACE).type(KEY_SPACE).type(KEY_SPACE).type(KEY_F7);
    terminal.type(KEY_F8);
    EXPECT_EQ(run(flexible_keys_1_module), ScreenResult::left);
    EXPECT_EQ(co_key(1, 1), kOneTouchNoNumber);
}

TEST_F(KeyScreens, FlexibleKeys2WritesTheJackNumberOnBothPortLines) {
    terminal.type_text("32\r").type(KEY_F6).type(KEY_F8);
    EXPECT_EQ(run(flexible_keys_2_module), ScreenResult::left);
    EXPECT_EQ(terminal.text_when_key_read(3, 1, 3, 13), "Jack No. 32-1");
    EXPECT_EQ(terminal.text_when_key_read(3, 1, 17, 13), "Jack No. 32-2");
    EXPECT_EQ(terminal.text_when_key_read(4, 1, 3, 13), "Jack No. 01-1");  // wrapped to jack 1
    EXPECT_TRUE(terminal.showed(1, "Flexible Keys 2"));
}

TEST_F(KeyScreens, DssPromptAllowsTheCoveredUnitsConsolesOnly) {
    terminal.type_text("5\r4\r").type(KEY_F6).type(KEY_F8);
    EXPECT_EQ(run(dss_consoles_module), ScreenResult::left);
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_TRUE(terminal.showed(24, "Enter DSS no. = [5]"));
    EXPECT_EQ(terminal.text_when_key_read(4, 1, 3, 9), "DSS No. 4");
    EXPECT_EQ(terminal.text_when_key_read(5, 1, 3, 9), "DSS No. 1");
    EXPECT_TRUE(terminal.showed(5, "  DSS  Jack No.=>  Disable"));
}

TEST_F(KeyScreens, SaveStoresThePageAndLeavingAsksNothing) {
    terminal.type_text("3\r").type(KEY_SPACE).type(KEY_F7).type(KEY_F8);  // key 1: MSG WAIT
    EXPECT_EQ(run(flexible_keys_1_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_FALSE(asked_discard());
    EXPECT_EQ(co_key(3, 1) >> 12, 3);
    EXPECT_EQ(co_key(3, 2), kOneTouchNoNumber);
}

TEST_F(KeyScreens, APageThatFailsItsCheckIsNotStored) {
    set_word_of(image, kCoKeys, 6, 0, 0x0004);  // jack 7: keys 1 and 2 both on CO line 5
    set_word_of(image, kCoKeys, 6, 1, 0x0044);
    terminal.type_text("7\r").type(KEY_TAB).type(KEY_SPACE);  // key 13: MSG WAIT
    terminal.type(KEY_F7).type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(flexible_keys_1_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_TRUE(asked_discard());
    EXPECT_EQ(co_key(7, 13), kOneTouchNoNumber);
    EXPECT_EQ(co_key(7, 2), 0x0044);
}

TEST_F(KeyScreens, CopyRangeStaysWithinTheCoveredUnit) {
    terminal.type_text("2\r").type(KEY_SPACE).type(KEY_F2);
    terminal.type_text("33\r3\r5\r").type(KEY_F8);
    EXPECT_EQ(run(flexible_keys_1_module), ScreenResult::left);
    EXPECT_EQ(terminal.beeps(), 1);  // jack 33
    EXPECT_TRUE(terminal.showed(24, "Enter start range jack no. = [33]"));
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    for (int jack = 1; jack <= 6; ++jack)
        EXPECT_EQ(co_key(jack, 1) >> 12, jack >= 2 && jack <= 5 ? 3 : 2) << jack;
}

// A COPY onto jacks whose unit has no pool record left for the copied number: "Input error"
// and nothing copied, where the number was stored as none with "Save completed" before.
TEST_F(KeyScreens, ACopyATargetCannotTakeTheNumberOfIsRefused) {
    std::uint16_t number = kOneTouchNoNumber;
    ASSERT_EQ(store_pool_number(image, "555", number, 0), PoolStore::stored);
    set_word_of(image, kCoKeys, 1, 2, number);  // jack 2's key 3, its number in a record
    set_word_of(image, kCoKeys, 2, 2, 0x3000);  // jack 3's: MSG WAIT
    const auto pool =
        image.block_bytes(blk(kDialPoolBlock)).first(kPoolRecordsPerUnit * kPoolRecordBytes);
    for (std::size_t r = 0; r < pool.size(); r += kPoolRecordBytes) pool[r] |= 0x80;
    terminal.type_text("2\r").type(KEY_F2).type_text("3\r4\r").type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(flexible_keys_1_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_FALSE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(co_key(3, 3), 0x3000);
    EXPECT_EQ(co_key(4, 3), kOneTouchNoNumber);
    EXPECT_EQ(co_key(2, 3), number);
}

}  // namespace
}  // namespace e7700::testing
