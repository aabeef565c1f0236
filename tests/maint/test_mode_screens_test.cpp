// SPDX-License-Identifier: MIT
// The test mode's screens as drawn: titles, strips, and the one-character answers standing
// inside the brackets of their questions.
#include <gtest/gtest.h>

#include "forms/draw_screen.h"
#include "forms/screen_registry.h"
#include "forms/tables/test_mode.h"
#include "support/console_fixture.h"

namespace e7700::testing {
namespace {

// Each test draws screen definitions through draw, which hands over the fixture's console, its
// form state and an empty text buffer, and then reads characters back from the screen. One test
// ties the cells where answers are typed to the brackets drawn around them; the other checks
// titles, the EXIT label and the key set that drawing leaves in forms. Screen and forms last for
// the whole test, so each definition is drawn over what the one before it left.
class TestModeScreensTest : public ConsoleTest {
  protected:
    void draw(const ScreenDef& def) { draw_screen(console, forms, def, ScreenTextBuffer{}); }
    FormState forms;
};

TEST_F(TestModeScreensTest, AnswersStandInsideTheirBrackets) {
    const struct {
        int screen;
        EntryCell cell;
    } cases[] = {
        {55, test_entry_cell::ready},        {56, test_entry_cell::system},
        {56, test_entry_cell::end_of_test},  {58, test_entry_cell::dtmf},
        {59, test_entry_cell::ext_card},     {60, test_entry_cell::co_card},
        {62, test_entry_cell::dph_rmt_conf}, {63, test_entry_cell::caller_id},
        {65, test_entry_cell::pt},
    };
    for (const auto& c : cases) {
        draw(*find_screen(c.screen));
        // The cell is the blank between the brackets, so the reading starts one column to its
        // left: a cell at column 20 would be read from 19 to 21.
        EXPECT_EQ(text_at(screen, c.cell.column - 1, c.cell.row, 3), "[ ]") << c.screen;
    }
}

TEST_F(TestModeScreensTest, TitlesAndStrips) {
    const char* titles[] = {"Test Entry",
                            "System Selection",
                            "",
                            "DTMF G/R Test",
                            "EXT card Test",
                            "CO card Test",
                            "DISA card Test",
                            "DPH,RMT,CONF Test",
                            "Caller ID Test",
                            "SIC Test",
                            "PT Test"};
    for (int number = 55; number <= 65; ++number) {
        if (number == 57) continue;  // the Test Menu is a menu table
        draw(*find_screen(number));
        // Entry 0 belongs to screen 55, so screen 60 takes titles[5], "CO card Test"; the empty
        // string at index 2 keeps the later titles in step although 57 is skipped.
        const std::string title = titles[number - 55];
        EXPECT_EQ(text_at(screen, 1, 1, static_cast<int>(title.size())), title);
        const bool exit_strip = number >= 58;
        EXPECT_EQ(text_at(screen, 73, 25, 4), exit_strip ? "EXIT" : "    ") << number;
        EXPECT_EQ(forms.current_key_set, exit_strip ? 17 : 16) << number;
    }
}

}  // namespace
}  // namespace e7700::testing
