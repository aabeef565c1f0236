// SPDX-License-Identifier: MIT
// Miscellaneous and ARS Mode/Time/Modify Data on the fake terminal in BATCH mode, on the
// MISC_TOLL_ARS.DBD site: the card type of the absent unit dashed and passed over, refusals
// with the cursor on the field at fault, and a save.
#include <gtest/gtest.h>

#include "console/messages.h"
#include "listing_fixture.h"
#include "screen_fixture.h"
#include "screens/system/ars_mode_time_modify.h"
#include "screens/system/miscellaneous.h"
#include "support/golden.h"

namespace e7700::testing {
namespace {

class MiscTollArsScreen : public ScreenTest {
  protected:
    MiscTollArsScreen() { image = fixture_image("MISC_TOLL_ARS.DBD"); }
    bool cursor_at(int column, int row) const {
        return terminal.shown_cursor().column == column && terminal.shown_cursor().row == row;
    }
};

// Slave unit only: the master's card type is dashes, the cursor starts on the slave's, and
// neither direction stops on the master's.
TEST_F(MiscTollArsScreen, TheAbsentUnitsCardTypeIsDashedAndPassedOver) {
    image.set_system_configuration(static_cast<std::uint16_t>(SystemConfiguration::slave_only));
    ASSERT_TRUE(run_until_script_ends(miscellaneous_module));
    EXPECT_TRUE(matches_golden(screen, "miscellaneous_slave_only"));

    terminal.type(KEY_SHIFT_TAB);  // back over the master's: the last field, AM/PM
    ASSERT_TRUE(run_until_script_ends(miscellaneous_module));
    EXPECT_EQ(text_at(screen, 33, 3, 29), std::string(29, '-'));
    EXPECT_EQ(screen.cell(41, 19).attr, attr::reverse);
    terminal.type(KEY_SHIFT_TAB).type(KEY_TAB);  // and forwards again
    ASSERT_TRUE(run_until_script_ends(miscellaneous_module));
    EXPECT_EQ(screen.cell(33, 4).attr, attr::reverse);
}

// The master's card code names no option: its field is blank, and the cursor passing over it
// and an F7 leave the code; Space then chooses the first option.
TEST_F(MiscTollArsScreen, ACardCodeOfNoOptionShowsBlankAndStaysUntilAnOptionIsChosen) {
    image.set_word(0xBA80, 0x5444);
    terminal.type(KEY_TAB).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(miscellaneous_module), ScreenResult::left);
    EXPECT_EQ(terminal.text_when_key_read(0, 33, 3, 29), std::string(29, ' '));
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(image.word(0xBA80), 0x5444);
    terminal.type(KEY_SPACE).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(miscellaneous_module), ScreenResult::left);
    EXPECT_EQ(image.word(0xBA80), 0x5321);
}

TEST_F(MiscTollArsScreen, TheManagerOnADssConsolesJackIsRefusedThere) {
    // Card types, password, operators: down to the Manager's jack, typed 05 (DSS console 2).
    for (int i = 0; i < 5; ++i) terminal.type(KEY_DOWN);
    terminal.type_text("05").type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends(miscellaneous_module));
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_TRUE(cursor_at(20, 9));
    EXPECT_EQ(image.word(0x4432), 0x0908) << "nothing stored";
}

TEST_F(MiscTollArsScreen, ASavedPageShowsThePrioritiesFilledForward) {
    // Down to the local access priorities 1, 2, blank, 4, 5, 6, 7, blank: clear 2, 4 and 5.
    for (int i = 0; i < 6; ++i) terminal.type(KEY_DOWN);
    terminal.type(KEY_TAB).type(KEY_DEL).type(KEY_TAB).type(KEY_TAB).type(KEY_DEL);
    terminal.type(KEY_TAB).type(KEY_DEL).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(miscellaneous_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_TRUE(terminal.showed(12, "TRG No.  = [1]   [6]   [6]   [6]   [6]   [6]   [7]   [ ]"))
        << "each blank up to 6 takes 6, the last stays none";
    EXPECT_EQ(image.word(0x0004), 0x0555);
    EXPECT_EQ(image.word(0x0006), 0x556F);
}

// Priorities 2 and 3 hold nibbles of no trunk group (12, 9): blank on the screen, kept by an
// F7 of a page changed elsewhere (before, the forward fill filed both under TRG 4).
TEST_F(MiscTollArsScreen, PrioritiesOfNoTrunkGroupShowBlankAndAnF7KeepsThem) {
    image.set_word(0x0004, 0x0C93);
    for (int i = 0; i < 6; ++i) terminal.type(KEY_DOWN);
    for (int i = 0; i < 4; ++i) terminal.type(KEY_TAB);
    terminal.type_text("3").type(KEY_F7).type(KEY_F8);  // priority 5: TRG 3
    EXPECT_EQ(run(miscellaneous_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_TRUE(terminal.showed(12, "TRG No.  = [1]   [ ]   [ ]   [4]   [3]   [6]   [7]   [ ]"));
    EXPECT_EQ(image.word(0x0004), 0x0C93);
    EXPECT_EQ(image.word(0x0006), 0x256F);
}

TEST_F(MiscTollArsScreen, TimesOutOfOrderAreRefusedOnTheFirstOfThePair) {
    // Time-A 8 AM: Down to it, Enter to its AM/PM, Space for PM.
    terminal.type(KEY_DOWN).type(KEY_ENTER).type(KEY_SPACE).type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends(ars_mode_time_modify_module));
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_TRUE(terminal.showed(6, "Time-A=> [08]:00 PM"));
    EXPECT_TRUE(cursor_at(37, 6));
    EXPECT_EQ(image.word(0xBA64), 0x8815) << "nothing stored";
}

}  // namespace
}  // namespace e7700::testing
