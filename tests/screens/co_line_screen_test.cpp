// SPDX-License-Identifier: MIT
// CO Line Setting on the fake terminal in BATCH mode: the page as drawn, F7 with the check,
// COPY, paging and leaving with and without changes.
#include <gtest/gtest.h>

#include "co_line_fixture.h"
#include "console/messages.h"
#include "listing_fixture.h"
#include "support/golden.h"

namespace e7700::testing {
namespace {

using Column = CoLineColumn;

class CoLineScreen : public CoLineScreenTest {
  protected:
    // Runs until the script is used up; false when the screen was left instead.
    bool run_until_script_ends() {
        try {
            run();
            return false;
        } catch (const ScriptExhausted&) {
            return true;
        }
    }
    bool asked_discard() const { return terminal.showed(24, question::discard); }
    std::string first_number() const { return text_at(screen, 16, 9, 2); }
};

TEST_F(CoLineScreen, PageShowsHeadingsNumbersAndValues) {
    set_line_word(image, 0, 0x2001);  // CID Y, CPC mode stored as 1
    set_connected(image, 0, true);
    set_in_group(image, 2, 0, true);
    set_dil(image, 0x43, 0, kPortOfJack1);
    set_dil(image, 0x44, 0, kModem);
    terminal.type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(matches_golden(screen, "co_line_setting_page_1"));
}

// Line 8's CPC mode 1 has no option: its field is blank, and the cursor passing through it and
// an F7 keep it; Space there then chooses Disable.
TEST_F(CoLineScreen, ACpcModeOfNoOptionShowsBlankAndStaysUntilAnOptionIsChosen) {
    set_line_word(image, 7, 0x0041);
    const FieldDef& cpc =
        co_line_screen.fields[static_cast<std::size_t>(co_line_field(7, Column::cpc_mode))];
    const auto to_cpc_mode = [this] {
        for (int i = 0; i < 7; ++i) terminal.type(KEY_DOWN);
        for (int i = 0; i < 6; ++i) terminal.type(KEY_TAB);
    };
    to_cpc_mode();
    terminal.type(KEY_TAB).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_EQ(terminal.text_when_key_read(13, cpc.option_column, cpc.option_row, 7), "       ");
    EXPECT_EQ(line_word(image, 7), 0x0041);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_FALSE(asked_discard());  // the page was refilled after the save

    to_cpc_mode();
    terminal.type(KEY_SPACE).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_EQ(line_word(image, 7), 0x0040);
}

// Line 1's day destination 0x0102 is neither a port's code nor a floating number's: its field
// is blank, and an F7 for a change elsewhere on the row keeps the word (it showed jack 1's
// number and was stored as jack 1's code).
TEST_F(CoLineScreen, ADestinationOfNoPortShowsBlankAndAnF7KeepsIt) {
    set_dil(image, 0x43, 0, 0x0102);
    const FieldDef& day =
        co_line_screen.fields[static_cast<std::size_t>(co_line_field(0, Column::dil_day))];
    terminal.type(KEY_SPACE).type(KEY_F7).type(KEY_F8);  // line 1 connected
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(terminal.text_when_key_read(0, day.option_column, day.option_row, 9),
              std::string(9, ' '));
    EXPECT_EQ(dil(image, 0x43, 0), 0x0102);
    EXPECT_TRUE(connected(image, 0));
}

TEST_F(CoLineScreen, AClearedTrunkGroupFailsWithTheCursorOnIt) {
    set_in_group(image, 3, 0, true);
    terminal.type(KEY_SPACE);              // CON of line 1 becomes Y
    terminal.type(KEY_TAB).type(KEY_DEL);  // TRG of line 1 blank
    terminal.type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends());
    EXPECT_TRUE(terminal.showed(24, "Input error: trunk group must be 1-8"));
    EXPECT_EQ(terminal.shown_cursor().column, 21);
    EXPECT_EQ(terminal.shown_cursor().row, 9);
    EXPECT_FALSE(connected(image, 0));  // nothing stored
    EXPECT_TRUE(in_group(image, 3, 0));
}

// The complete site: line 2 is in groups 2 and 5, line 14 in none. Line 2 filed into group 5
// alone; on the next page line 14 shows no group, and an F7 there (for line 13's CON) leaves
// the trunk groups as they were: line 14 is not filed into the group line 2 showed.
TEST_F(CoLineScreen, ALineInNoGroupShowsBlankAndAnF7ElsewhereLeavesTheGroups) {
    image = fixture_image("SITE.DBD");
    SystemDataImage expected = image;
    for (int g = 1; g <= 8; ++g) set_in_group(expected, g, 1, g == 5);
    terminal.type(KEY_DOWN).type(KEY_TAB).type(KEY_CTRL_HOME).type_text("5").type(KEY_F7);
    terminal.type(KEY_F6).type(KEY_SPACE).type(KEY_F7).type(KEY_F8);
    constexpr std::size_t kSpaceOnPage2 = 6;
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_EQ(terminal.text_when_key_read(kSpaceOnPage2, 16, 10, 7), "14 N   ");
    EXPECT_EQ(terminal.text_when_key_read(kSpaceOnPage2, 16, 9, 7), "13 Y 4 ");
    const DataBlock& groups = SystemDataImage::block(0x18);
    const auto got = image.block_bytes(groups), want = expected.block_bytes(groups);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end()));
    EXPECT_FALSE(connected(image, 12));  // the F7 on page 2 was stored
}

TEST_F(CoLineScreen, DestinationWithoutNumberFailsWithTheCursorOnIt) {
    set_dil(image, 0x44, 2, kPortOfJack5);  // shows "1/" and a blank number
    terminal.type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends());
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_EQ(terminal.shown_cursor().row, 11);
    EXPECT_EQ(terminal.shown_cursor().column, 64);  // the number inside "EXT[    ]"
    EXPECT_EQ(dil(image, 0x44, 2), kPortOfJack5);
}

TEST_F(CoLineScreen, CopyLineTwelveToTheSlaveLinesOnAMasterOnlySystem) {
    image = co_fixture_image(SystemConfiguration::master_only);
    set_line_word(image, 11, 0x2142);
    set_connected(image, 11, true);
    set_in_group(image, 3, 11, true);
    set_dil(image, 0x43, 11, kPortOfJack1);
    for (int line = 12; line < 24; ++line) set_dil(image, 0x43, line, kPortOfJack33);
    terminal.type(KEY_UP);  // from line 1 to line 12
    terminal.type(KEY_F2).type_text("13\r24\r");
    terminal.type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Enter start range CO no. = ["));
    EXPECT_FALSE(asked_discard());
    for (int line = 12; line < 24; ++line) {
        SCOPED_TRACE(line + 1);
        EXPECT_EQ(line_word(image, line), 0x2142);
        EXPECT_TRUE(connected(image, line));
        EXPECT_TRUE(in_group(image, 3, line));
        EXPECT_EQ(dil(image, 0x43, line), kPortOfJack33);
    }
    EXPECT_FALSE(connected(image, 10));
}

TEST_F(CoLineScreen, CopyCancelledWithEscCopiesNothing) {
    set_line_word(image, 0, 0x0040);
    terminal.type(KEY_F2).type(KEY_ESC).type(KEY_F8);
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_EQ(line_word(image, 1), 0);
}

TEST_F(CoLineScreen, PagesWrapWithoutQuestionsWhenNothingChanged) {
    struct Step {
        KeyCode key;
        const char* first_number;
    };
    const Step steps[] = {
        {KEY_F6, "13"}, {KEY_F6, "01"}, {KEY_F5, "13"}, {KEY_PGUP, "01"}, {KEY_PGDN, "13"}};
    // Each run starts on page 0 and types the keys up to the step.
    for (std::size_t n = 1; n <= std::size(steps); ++n) {
        const Step& s = steps[n - 1];
        SCOPED_TRACE(n);
        for (std::size_t i = 0; i < n; ++i) terminal.type(steps[i].key);
        ASSERT_TRUE(run_until_script_ends());
        EXPECT_EQ(first_number(), s.first_number);
        EXPECT_EQ(image.current_unit(), s.first_number[0] == '1' ? 1 : 0);
    }
    EXPECT_FALSE(asked_discard());
}

TEST_F(CoLineScreen, ChangedPageAsksBeforeItIsLeft) {
    terminal.type(KEY_SPACE).type(KEY_F6).type_text("N");  // stays, change kept
    ASSERT_TRUE(run_until_script_ends());
    EXPECT_TRUE(asked_discard());
    EXPECT_EQ(first_number(), "01");
    EXPECT_EQ(shown(0, Column::con, 1), "Y");

    terminal.type(KEY_F6).type_text("Y").type(KEY_F5);  // dropped: page 0 shows the image
    ASSERT_TRUE(run_until_script_ends());
    EXPECT_EQ(first_number(), "01");
    EXPECT_EQ(shown(0, Column::con, 1), "N");
    EXPECT_FALSE(connected(image, 0));
}

TEST_F(CoLineScreen, ExitAfterAChangeAsks) {
    terminal.type(KEY_SPACE).type(KEY_F8).type_text("N").type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(), ScreenResult::left);
    EXPECT_TRUE(asked_discard());
    EXPECT_FALSE(connected(image, 0));
}

TEST_F(CoLineScreen, MasterOnlyDashesTheSlaveDestinations) {
    image = co_fixture_image(SystemConfiguration::master_only);
    terminal.type(KEY_F6);
    // Tab from CPC out of line 24 passes over both dashed destinations to line 13.
    terminal.type(KEY_UP);  // to line 24's CON
    for (int i = 0; i < 8; ++i) terminal.type(KEY_TAB);
    terminal.type(KEY_SPACE);
    ASSERT_TRUE(run_until_script_ends());
    EXPECT_TRUE(matches_golden(screen, "co_line_setting_master_only_page_2"));
}

}  // namespace
}  // namespace e7700::testing
