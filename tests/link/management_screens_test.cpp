// SPDX-License-Identifier: MIT
// System Data Save and Load on the fake terminal against the simulated PBX: what the PBX holds
// afterwards, the progress bar, F8, the question before old data is cleared, failures and a
// line that drops in the middle.
#include "link/management_screens.h"

#include <gtest/gtest.h>

#include "link/link_lost.h"
#include "support/sim_pbx_fixture.h"

namespace e7700::testing {
namespace {

// Runs the system data save and load screens on a fake terminal against the simulated PBX and
// compares the tool's data image with what the PBX holds. A test connects first, with any faults
// already in the settings, then queues its keys, because a screen call returns only when the
// screen has ended. save() and load() enter the screens directly, while the management item
// functions go through the checks made before them: the question about old data, or the error when
// there is none.
constexpr int kBarRow = 21, kBarEnd = 54;  // the last cell of a full bar

class ManagementScreensTest : public SimPbxTest {
  protected:
    void connected(sim::SessionSettings s) {
        start(std::move(s));
        ASSERT_EQ(connect(), ConnectResult::connected);
    }
    // Compares the blocks listed in kDataBlocks word by word and stops at the first difference.
    // The data-present flag is checked separately by the tests.
    bool image_holds_the_pbx_data() const {
        for (const DataBlock& b : kDataBlocks) {
            const auto mine = image.block_words(b);
            const auto theirs = pbx.data().block_words(b);
            for (std::size_t i = 0; i < b.word_length(); ++i)
                if (mine[i] != theirs[i]) return false;
        }
        return true;
    }
    void save() { system_data_save_screen(console, state, image, link); }
    void load() { system_data_load_screen(console, state, image, link); }

    FormState state;
    // Holds no system data at first: its present flag is 0 until a save completes or a test sets
    // it.
    SystemDataImage image;
};

TEST_F(ManagementScreensTest, SaveReadsTheWholeSystemWithTheBarAndSetsTheDataPresent) {
    connected(plain_settings());
    // The first ENTER starts the read and F8 leaves the screen. F1 and the second ENTER must not
    // change the outcome.
    terminal.type(KEY_F1).type(KEY_ENTER).type(KEY_ENTER).type(KEY_F8);
    save();
    EXPECT_TRUE(image_holds_the_pbx_data());
    EXPECT_EQ(image.system_data_present(), 1);
    EXPECT_EQ(text_at(screen, 29, 8, 26), "System data save completed");
    // 0xDB is the full block of code page 437; in the last cell it shows that the bar is full.
    EXPECT_EQ(screen.cell(kBarEnd, kBarRow).ch, 0xDB);
    EXPECT_EQ(trimmed_row(screen, 24), "");  // "Hit ENTER Key" went with the start
    EXPECT_TRUE(screen.cursor().visible());
}

TEST_F(ManagementScreensTest, F8BeforeTheStartReadsNothing) {
    connected(plain_settings());
    terminal.type(KEY_F8);
    save();
    EXPECT_TRUE(terminal.showed(24, "Hit ENTER Key"));
    EXPECT_EQ(image.system_data_present(), 0);
    EXPECT_FALSE(image_holds_the_pbx_data());
}

TEST_F(ManagementScreensTest, F8DuringTheReadAbortsBetweenBlocks) {
    connected(plain_settings());
    // Set to 1 so that the 0 expected below proves that an aborted read clears the flag.
    image.set_system_data_present(1);
    // ENTER starts the read, the F8 due at the present time stops it, and the last F8 leaves the
    // screen.
    terminal.type(KEY_ENTER).type_at(KEY_F8, clock.now()).type(KEY_F8);
    save();
    EXPECT_EQ(image.system_data_present(), 0);
    EXPECT_EQ(trimmed_row(screen, 24), "Abort system data saving");
    EXPECT_EQ(trimmed_row(screen, 8), "");
    EXPECT_FALSE(image_holds_the_pbx_data());
}

TEST_F(ManagementScreensTest, OldDataIsClearedOnlyAfterYes) {
    connected(plain_settings());
    image.set_system_data_present(1);
    terminal.type(KEY_F1).type(KEY_n);
    EXPECT_EQ(management_save_item(console, state, image, link), AfterItem::stay_in_menu);
    EXPECT_TRUE(terminal.showed(24, "Old System Data will be cleared. OK?(Y/N) =>"));
    EXPECT_EQ(image.system_data_present(), 1);
    terminal.type(KEY_ESC);
    EXPECT_EQ(management_save_item(console, state, image, link), AfterItem::stay_in_menu);
    terminal.type(KEY_F8);
    // F8 at the question leaves the menu as well, whereas N and ESC only return to it. None of the
    // three reads anything.
    EXPECT_EQ(management_save_item(console, state, image, link), AfterItem::leave_menu);
    EXPECT_FALSE(image_holds_the_pbx_data());

    // The F8 here ends the save screen, not the question, so the item returns to the menu.
    terminal.type(KEY_y).type(KEY_ENTER).type(KEY_F8);
    EXPECT_EQ(management_save_item(console, state, image, link), AfterItem::stay_in_menu);
    EXPECT_TRUE(image_holds_the_pbx_data());
    EXPECT_EQ(image.system_data_present(), 1);
}

TEST_F(ManagementScreensTest, LoadWritesTheImageIntoThePbxAndSendsOneNotice) {
    connected(plain_settings());
    image = pbx.data();
    // Marks the first word of each block, so that a block left out of the load shows up in the
    // comparison.
    for (const DataBlock& b : kDataBlocks) image.block_words(b).set(0, 0x5A5A);
    image.set_system_configuration(2);
    image.set_system_data_present(1);
    terminal.type(KEY_ENTER).type(KEY_F8);
    management_load_item(console, state, image, link);
    EXPECT_TRUE(image_holds_the_pbx_data());
    // One notice covers the whole load, not one for each block.
    EXPECT_EQ(pbx.written_notices(), 1);
    EXPECT_EQ(text_at(screen, 29, 8, 29), "System data loading completed");
    EXPECT_EQ(screen.cell(kBarEnd, kBarRow).ch, 0xDB);
    EXPECT_EQ(image.system_data_present(), 1);
}

TEST_F(ManagementScreensTest, LoadNeedsCompleteDataAndAStalledPbxAbortsIt) {
    auto s = plain_settings();
    s.faults.stall_after = 20;
    connected(s);
    management_load_item(console, state, image, link);  // no key is read
    EXPECT_TRUE(terminal.showed(24, "No Data Base error"));

    image.set_system_data_present(1);
    terminal.type(KEY_ENTER).type(KEY_F8);
    load();
    // showed() also finds text that has since been replaced: row 24 had the error before it got
    // the abort message.
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
    EXPECT_EQ(trimmed_row(screen, 24), "Abort system data loading");
    EXPECT_EQ(text_at(screen, 28, 8, 23), "Now loading system data");  // still blinking above
    EXPECT_EQ(screen.cell(28, 8).attr, attr::blink);
    // The PBX gets no notice of written data when the load breaks off partway.
    EXPECT_EQ(pbx.written_notices(), 0);
}

TEST_F(ManagementScreensTest, LinkLostInTheMiddleOfASaveLeavesOffLine) {
    auto s = plain_settings();
    s.faults.close_after = 30;
    connected(s);
    image.set_system_data_present(1);
    // No F8 is queued, since the exception ends the screen. By then the port is closed and the
    // display is off-line.
    terminal.type(KEY_ENTER);
    EXPECT_THROW(save(), LinkLost);
    EXPECT_EQ(console.link_state, LinkState::off_line);
    EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
    EXPECT_NE(row_text(screen, 1).find("Off-line"), std::string::npos);
    EXPECT_EQ(image.system_data_present(), 0);
    EXPECT_FALSE(line.tool_open());
}

}  // namespace
}  // namespace e7700::testing
