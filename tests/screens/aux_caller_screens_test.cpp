// SPDX-License-Identifier: MIT
// The Aux. Ports screens, Additional Function and Caller ID on the fake terminal in BATCH mode:
// refusals with the cursor on the field at fault, the ports a configuration dashes, the
// switches, and Caller ID's paging, saving and COPY.
#include <gtest/gtest.h>

#include "console/messages.h"
#include "files/database_file.h"
#include "screen_fixture.h"
#include "screens/system/additional_function.h"
#include "screens/system/administration.h"
#include "screens/system/caller_id.h"
#include "screens/system/disa.h"
#include "screens/system/music_paging.h"

namespace e7700::testing {
namespace {

class AuxCallerScreen : public ScreenTest {
  protected:
    AuxCallerScreen() {
        EXPECT_TRUE(succeeded(load_database_file(image, E7700_FIXTURES "/AUX_CALLER.DBD")));
    }
    bool input_error() const { return terminal.showed(24, "Input error"); }
    bool cursor_at(int column, int row) const {
        return terminal.shown_cursor().column == column && terminal.shown_cursor().row == row;
    }
};

TEST_F(AuxCallerScreen, MusicPagingRefusesPagersOneAndThreeEqualOnPagerOne) {
    // Down from the hold music: BGM, pager tone, pager 1's number; then two lines further down.
    terminal.type(KEY_DOWN).type(KEY_DOWN).type(KEY_DOWN).type_text("196");
    terminal.type(KEY_DOWN).type(KEY_DOWN).type_text("196").type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends(music_paging_module));
    EXPECT_TRUE(input_error());
    EXPECT_TRUE(cursor_at(42, 12));
    EXPECT_EQ(image.word(0x9010), 0x211F);  // pager 1 is still 91
    EXPECT_EQ(text_at(screen, 27, 14, 19), "Ex-Pager3  EXT[196 ");
}

TEST_F(AuxCallerScreen, MusicPagingSavesAndShowsThePageAgain) {
    terminal.type_text("-").type(KEY_DOWN).type_text("4").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(music_paging_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(image.word(0x2ABC), 0x10A3);  // hold music none, BGM 4
    EXPECT_FALSE(terminal.showed(24, question::discard));
}

// Hold music bits 6 name no source: blank on the screen, kept by an F7 for the BGM (they
// showed "6" and were stored as none).
TEST_F(AuxCallerScreen, MusicPagingKeepsAHoldMusicOfNoSource) {
    image.set_word(0x2ABC, 0xC0A3);
    terminal.type(KEY_DOWN).type_text("4").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(music_paging_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_TRUE(terminal.showed(6, "Hold Music No. [ ]"));
    EXPECT_EQ(image.word(0x2ABC), 0xD0A3);  // hold music 6 kept, BGM 4
}

TEST_F(AuxCallerScreen, AdministrationDashesTheSlavePortOfAMasterOnlySystem) {
    image.set_system_configuration(SystemConfiguration::master_only);
    // From the modem's number: its type, then Port-1's parity; Tab goes on to its line end,
    // passing Port-2's dashed parity.
    terminal.type(KEY_TAB).type(KEY_TAB).type(KEY_TAB).type(KEY_SPACE);
    ASSERT_TRUE(run_until_script_ends(administration_module));
    EXPECT_EQ(text_at(screen, 38, 9, 17), "Even        -----");
    EXPECT_EQ(text_at(screen, 38, 10, 17), "CR          -----");  // Space chose the next
    EXPECT_EQ(text_at(screen, 50, 13, 5), "---- ");
    EXPECT_TRUE(cursor_at(38, 10));
}

TEST_F(AuxCallerScreen, AdministrationRefusesEightBitsWithSpaceParity) {
    terminal.type(KEY_TAB).type(KEY_TAB).type(KEY_SPACE).type(KEY_SPACE).type(KEY_SPACE);
    terminal.type(KEY_F7);  // Even -> Odd -> None -> Mark: accepted with 8bits and 1bit
    terminal.type(KEY_TAB).type(KEY_TAB).type(KEY_SPACE).type(KEY_F7);  // Mark -> Space
    ASSERT_TRUE(run_until_script_ends(administration_module));
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(image.word(0xBA3E), 0x0621);
    EXPECT_TRUE(input_error());
    EXPECT_TRUE(cursor_at(38, 9));
}

// Port-1's word length bits 0 name no length: the field is blank, and an F7 for its parity
// keeps them (it showed 7bits and was stored as 1).
TEST_F(AuxCallerScreen, AdministrationKeepsAWordLengthOfNoOption) {
    image.set_word(0xBA3E, 0x0603);                                     // Even, length 0
    terminal.type(KEY_TAB).type(KEY_TAB).type(KEY_SPACE).type(KEY_F7);  // Even -> Odd
    terminal.type(KEY_F8);
    EXPECT_EQ(run(administration_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(text_at(screen, 38, 11, 5), "     ");
    EXPECT_EQ(image.word(0xBA3E), 0x0604);
}

// User-1's class word 15 is no class: blank on the screen, and an F7 of the page saves and
// keeps it (before, the check refused the blank the user never touched).
TEST_F(AuxCallerScreen, DisaSavesAPageWithAClassOfNoneAndKeepsIt) {
    image.set_word(0x8362, 0xA00F);
    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(disa_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(image.word(0x8362), 0xA00F);
}

TEST_F(AuxCallerScreen, DisaRefusesEqualUserCodesOnTheEarlier) {
    // User-2's code is 0123; user 4's made 123 (as numbers equal).
    for (int i = 0; i < 7; ++i) terminal.type(KEY_DOWN);
    terminal.type(KEY_CTRL_HOME).type_text("123").type(KEY_F7);
    ASSERT_TRUE(run_until_script_ends(disa_module));
    EXPECT_TRUE(input_error());
    EXPECT_TRUE(cursor_at(43, 11));
}

TEST_F(AuxCallerScreen, AdditionalFunctionSwitchesABit) {
    // COS3 is the seventh line: its FNC 16 from 1 to 0.
    for (int i = 0; i < 6; ++i) terminal.type(KEY_DOWN);
    terminal.type(KEY_SPACE).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(additional_function_module), ScreenResult::left);
    EXPECT_EQ(image.word(0xCFB2), 0x0000);
    EXPECT_EQ(text_at(screen, 14, 3, 25), "FNC    16 15 14 13 12 11 ");
    EXPECT_EQ(text_at(screen, 14, 6, 54), "SYS3    1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1");
}

TEST_F(AuxCallerScreen, CallerIdPagesWrapWithTheirEntryNumbers) {
    terminal.type(KEY_F5);
    ASSERT_TRUE(run_until_script_ends(caller_id_module));
    EXPECT_EQ(text_at(screen, 10, 8, 3), "491");
    EXPECT_EQ(text_at(screen, 10, 17, 3), "500");
    EXPECT_EQ(text_at(screen, 22, 17, 13), "[9          ]");
    EXPECT_EQ(text_at(screen, 42, 17, 17), "[LAST ENTRY     ]");
    // From the fiftieth page the next is the first, then entries 11-20.
    terminal.type(KEY_F5).type(KEY_F6).type(KEY_F6);
    ASSERT_TRUE(run_until_script_ends(caller_id_module));
    EXPECT_EQ(text_at(screen, 10, 8, 3), " 11");
    EXPECT_EQ(text_at(screen, 23, 8, 7), "5551234");
    EXPECT_EQ(text_at(screen, 43, 8, 11), "Smith & Co.");
}

TEST_F(AuxCallerScreen, CallerIdSaveStoresAndShowsSaveCompleted) {
    terminal.type(KEY_DOWN).type(KEY_DOWN).type_text("0612").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(caller_id_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(image.word(0xC33E + 12), 0x4A61);
    EXPECT_FALSE(terminal.showed(24, question::discard));
}

TEST_F(AuxCallerScreen, CallerIdCopyShowsWhatItCopiedAndAnF7AfterItKeepsIt) {
    // Entry 3 (blank) onto every entry: the page shows entries 1 and 2 blank at once, and an F7
    // on it afterwards stores those blanks, not the codes the page showed before the COPY.
    terminal.type(KEY_DOWN)
        .type(KEY_DOWN)
        .type(KEY_F2)
        .type_text("1\r500\r")
        .type(KEY_F7)
        .type(KEY_F8);
    EXPECT_EQ(run(caller_id_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Enter start range entry no. = ["));
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_FALSE(terminal.showed(24, question::discard));
    for (int e = 1; e <= 500; ++e) ASSERT_EQ(image.word(0xC33E + 6 * (e - 1)), 0x0FFF) << e;
    // The F7 after the COPY was read on a page showing the copied entries.
    EXPECT_EQ(terminal.text_when_key_read(9, 23, 8, 11), std::string(11, ' '));
    EXPECT_EQ(terminal.text_when_key_read(9, 43, 9, 15), std::string(15, ' '));
}

}  // namespace
}  // namespace e7700::testing
