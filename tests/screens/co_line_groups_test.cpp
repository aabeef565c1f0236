// SPDX-License-Identifier: MIT
// CO Line Groups: each column's encoding both ways, the intercept check (the MODEM is no
// intercept), COPY of whole groups, and the screen on the fake terminal.
#include <gtest/gtest.h>

#include "console/messages.h"
#include "line_station_fixture.h"
#include "screens/line_station/co_line_groups.h"

namespace e7700::testing {
namespace {

using Column = TrgColumn;

// Each block has one record per trunk group. The times take one word; access codes and intercepts
// take two, the intercept's being day and then night.
constexpr int kTimes = 0x1A, kAccess = 0x1B, kIntercept = 0x19;

int field(int group, Column c) {
    return trg_field(group, c);
}

class CoLineGroupsSteps : public ModuleSteps {
  protected:
    CoLineGroupsSteps() : ModuleSteps(co_line_groups_module) {}
};

TEST_F(CoLineGroupsSteps, TimesBothWays) {
    struct Case {
        const char* name;
        std::uint16_t word;  // bits 0-6 flash code, 7 DSC, 8-9 pause; 10-15 not this screen's
        int flash, pause, dsc;
        std::uint16_t stored;
    };
    const Case cases[] = {
        {"nothing", 0x0000, 0, 0, 0, 0x0000},
        {"flash 112 ms", 0x0007, 3, 0, 0, 0x0007},
        {"flash code 10, between 112 and 200 ms, has no option and stays", 0x000A, kNoOption, 0, 0,
         0x000A},
        {"flash code 100, above the largest, likewise", 0x0064, kNoOption, 0, 0, 0x0064},
        {"flash 1200 ms", 0x004B, 14, 0, 0, 0x004B},
        {"pause 4.5 s, DSC 4.0 s", 0x0380, 0, 3, 1, 0x0380},
        {"other bits kept", 0xFC05, 1, 0, 0, 0xFC05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_word_of(image, kTimes, 6, 0, c.word);
        fill();
        EXPECT_EQ(index(field(6, Column::flash_time)), c.flash);
        EXPECT_EQ(index(field(6, Column::pause_time)), c.pause);
        EXPECT_EQ(index(field(6, Column::dsc_time)), c.dsc);
        store();
        EXPECT_EQ(word_of(image, kTimes, 6), c.stored);
    }
    // An option chosen over a code of none stores the option's code.
    set_word_of(image, kTimes, 6, 0, 0x000A);
    fill();
    set(field(6, Column::flash_time), "3");
    store();
    EXPECT_EQ(word_of(image, kTimes, 6), 0x0007);
}

TEST_F(CoLineGroupsSteps, AccessCodesBothWays) {
    // Each word holds two codes, the first in the high byte, one digit to four bits: F is a blank,
    // A is 0 and B is *. So 0x5F81 reads "5 " and "81", and 0xAB reads "0*".
    set_word_of(image, kAccess, 2, 0, 0x5F81);  // codes 1 and 2 of group 3
    set_word_of(image, kAccess, 2, 1, 0xABFF);
    fill();
    EXPECT_EQ(text(field(2, Column::access_1)), "5 ");
    EXPECT_EQ(text(field(2, Column::access_2)), "81");
    EXPECT_EQ(text(field(2, Column::access_3)), "0*");
    EXPECT_EQ(text(field(2, Column::access_4)), "  ");
    set(field(2, Column::access_1), " 5");  // a code typed in the second place alone
    set(field(2, Column::access_2), "  ");
    set(field(2, Column::access_4), "9*");
    store();
    // The lone digit moves to the first place, so " 5" is stored as 0x5F just like "5 ", and the
    // blanked second code becomes 0xFF.
    EXPECT_EQ(word_of(image, kAccess, 2, 0), 0x5FFF);
    EXPECT_EQ(word_of(image, kAccess, 2, 1), 0xAB9B);
}

// A nibble of no digit (0, 12-14) shows blank as the empty 15 does: an untouched store keeps
// the byte (0x50 was stored as 0x5F, 0x00 as 0xFF); a code typed differently is stored.
TEST_F(CoLineGroupsSteps, AccessCodesWithNibblesOfNoDigitStayAsTheyAre) {
    set_word_of(image, kAccess, 4, 0, 0x5000);
    set_word_of(image, kAccess, 4, 1, 0xC5E0);
    fill();
    EXPECT_EQ(text(field(4, Column::access_1)), "5 ");
    EXPECT_EQ(text(field(4, Column::access_2)), "  ");
    EXPECT_EQ(text(field(4, Column::access_3)), " 5");
    EXPECT_EQ(text(field(4, Column::access_4)), "  ");
    store();
    EXPECT_EQ(word_of(image, kAccess, 4, 0), 0x5000);
    EXPECT_EQ(word_of(image, kAccess, 4, 1), 0xC5E0);
    set(field(4, Column::access_1), "51");
    set(field(4, Column::access_4), "  ");
    store();
    EXPECT_EQ(word_of(image, kAccess, 4, 0), 0x5100);
    EXPECT_EQ(word_of(image, kAccess, 4, 1), 0xC5E0) << "a blank typed over a blank is no change";
}

TEST_F(CoLineGroupsSteps, InterceptDestinationsBothWays) {
    set_word_of(image, kIntercept, 0, 0, kPortOfJack2);
    set_word_of(image, kIntercept, 0, 1, 0x2080);  // pager 1
    fill();
    EXPECT_EQ(text(field(0, Column::intercept_day)), "1/101 ");
    EXPECT_EQ(text(field(0, Column::intercept_night)), "1/91  ");
    EXPECT_EQ(text(field(1, Column::intercept_day)), "0/    ");
    set(field(0, Column::intercept_day), "0/101 ");
    set(field(1, Column::intercept_night), "1/200 ");  // jack 1's XDP
    // The day cell still holds a number after its 0, but the 0 decides and the word becomes
    // kNoNumber. 200 is found as jack 1's second port, 0x0100 + 1.
    store();
    EXPECT_EQ(word_of(image, kIntercept, 0, 0), kNoNumber);
    EXPECT_EQ(word_of(image, kIntercept, 0, 1), 0x2080);
    EXPECT_EQ(word_of(image, kIntercept, 1, 1), 0x0101);
}

TEST_F(CoLineGroupsSteps, InterceptCheck) {
    struct Case {
        int group;
        Column column;
        const char* text;
        bool passes;
    };
    const Case cases[] = {
        {0, Column::intercept_day, "1/100 ", true},
        {0, Column::intercept_day, "1/91  ", true},     // a pager
        {0, Column::intercept_day, "1/99  ", false},    // the MODEM
        {3, Column::intercept_night, "1/99  ", false},  // by night too
        {7, Column::intercept_night, "1/    ", false},
        {7, Column::intercept_night, "1/777 ", false},  // nobody has it
        {7, Column::intercept_night, "0/777 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Resets the intercept cells from an image without intercepts, so a bad number left by the
        // previous case cannot be the one reported.
        fill();
        set(field(c.group, c.column), c.text);
        EXPECT_EQ(check(), c.passes ? std::nullopt : std::optional(field(c.group, c.column)));
    }
    // Day before night, group by group.
    fill();
    set(field(4, Column::intercept_night), "1/99  ");
    set(field(5, Column::intercept_day), "1/99  ");
    set(field(4, Column::intercept_day), "1/99  ");
    EXPECT_EQ(check(), field(4, Column::intercept_day));
}

// The MODEM, refused as an intercept, is a DIL 1:1 destination on CO Line Setting.
TEST(CoLineGroupsModem, IsADilDestinationOnCoLineSetting) {
    SystemDataImage image = station_fixture_image();
    TextCells cells(co_line_screen);
    // Fills the page so that all other fields pass, leaving the MODEM's number as the only thing
    // the check could refuse.
    co_line_setting_module.fill_page(image, cells, {0, Unit::master});
    cells.set(static_cast<std::size_t>(co_line_field(0, CoLineColumn::dil_day)), "1/99  ");
    EXPECT_EQ(co_line_setting_module.check_page(image, cells, {0, Unit::master}), std::nullopt);
}

TEST_F(CoLineGroupsSteps, CopyTakesAllNineValuesOfTheGroup) {
    set_word_of(image, kIntercept, 1, 0, kPortOfJack1);
    set_word_of(image, kIntercept, 1, 1, 0x2080);
    set_word_of(image, kTimes, 1, 0, 0x0107);  // flash 112 ms, pause 2.5 s
    set_word_of(image, kTimes, 5, 0, 0xFC00);  // bits that are not the screen's stay
    set_word_of(image, kAccess, 1, 0, 0x9F81);
    set_word_of(image, kAccess, 1, 1, 0xABFF);
    fill();
    const std::string row_0 = text(field(0, Column::access_1));
    // Page and row count from 0, the range from 1: row 1 is group 2, and 5 to 8 are the indexes
    // 4-7 looped over below.
    copy(0, 1, 5, 8);  // the cursor on group 2
    for (int g = 4; g < 8; ++g) {
        SCOPED_TRACE(g + 1);
        EXPECT_EQ(word_of(image, kIntercept, g, 0), kPortOfJack1);
        EXPECT_EQ(word_of(image, kIntercept, g, 1), 0x2080);
        // Bits 0-9 are the screen's. The mask is needed because group 6 also carries its own upper
        // bits, which are compared in full after the loop: 0xFC00 with 0x0107 gives 0xFD07.
        EXPECT_EQ(word_of(image, kTimes, g) & 0x03FF, 0x0107);
        EXPECT_EQ(word_of(image, kAccess, g, 0), 0x9F81);
        EXPECT_EQ(word_of(image, kAccess, g, 1), 0xABFF);
    }
    EXPECT_EQ(word_of(image, kTimes, 5), 0xFD07);
    EXPECT_EQ(word_of(image, kIntercept, 3, 0), kNoNumber);
    EXPECT_EQ(text(field(0, Column::access_1)), row_0);  // the buffer row as it was
}

class CoLineGroupsScreen : public LineStationScreenTest {};

TEST_F(CoLineGroupsScreen, NumbersAndCopyThroughTheRangeDialog) {
    set_word_of(image, kTimes, 0, 0, 0x0005);  // group 1: flash 80 ms
    // The cursor starts on group 1, which makes it the source; the dialog asks only for the
    // targets, groups 2 and 3.
    terminal.type(KEY_F2).type_text("2\r3\r");
    terminal.type(KEY_F5);  // no page keys on this screen: the field is edited again
    terminal.type(KEY_F8);
    EXPECT_EQ(run(co_line_groups_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Enter start range TRG no. = ["));
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    // Group g is on screen row 7 + g, so the first is on row 8 and the last on row 15.
    EXPECT_EQ(text_at(screen, 6, 8, 3), "  1");
    EXPECT_EQ(text_at(screen, 6, 15, 3), "  8");
    EXPECT_EQ(text_at(screen, 31, 10, 4), "  80");
    EXPECT_EQ(word_of(image, kTimes, 1), 0x0005);
    EXPECT_EQ(word_of(image, kTimes, 2), 0x0005);
    EXPECT_EQ(word_of(image, kTimes, 3), 0x0000);
    // COPY has already saved, so F8 finds nothing unsaved and leaves without the question.
    EXPECT_FALSE(asked_discard());
}

// Group 1's flash code 10 has no option: the field is blank, an F7 keeps the code and a COPY
// to groups 2-3 gives them the same code.
TEST_F(CoLineGroupsScreen, AFlashCodeOfNoOptionShowsBlankAndIsKeptAndCopiedAsItIs) {
    set_word_of(image, kTimes, 0, 0, 0x000A);
    set_word_of(image, kTimes, 1, 0, 0x0005);
    terminal.type(KEY_F7).type(KEY_F2).type_text("2\r3\r").type(KEY_F8);
    EXPECT_EQ(run(co_line_groups_module), ScreenResult::left);
    EXPECT_EQ(terminal.text_when_key_read(0, 31, 8, 4), "    ");
    EXPECT_EQ(word_of(image, kTimes, 0), 0x000A);
    EXPECT_EQ(word_of(image, kTimes, 1), 0x000A);
    EXPECT_EQ(word_of(image, kTimes, 2), 0x000A);
    EXPECT_EQ(word_of(image, kTimes, 3), 0x0000);
}

TEST_F(CoLineGroupsScreen, ModemInterceptFailsWithTheCursorOnIt) {
    set_word_of(image, kIntercept, 2, 1, kModem);  // group 3 by night
    terminal.type(KEY_F7);
    // The refused save keeps the screen open waiting for a key, so the run ends by using up the
    // script rather than by returning a result.
    ASSERT_TRUE(run_until_script_ends(co_line_groups_module));
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    // Group 3 is the third row from 8. The bad word came from the image, not the keyboard, so the
    // save checks fields the operator never touched.
    EXPECT_EQ(terminal.shown_cursor().row, 10);
    EXPECT_EQ(terminal.shown_cursor().column, 24);  // the number inside "EXT[    ]"
}

}  // namespace
}  // namespace e7700::testing
