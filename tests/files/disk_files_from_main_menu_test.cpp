// SPDX-License-Identifier: MIT
// Disk File Management reached from item 3 of the main menu: a loaded file opens BATCH
// programming, and the directory typed stays for the next visit.
#include <gtest/gtest.h>

#include "files/database_file.h"
#include "shell/main_menu.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

using ::e7700::testing::ScriptExhausted;
using ::e7700::testing::trimmed_row;

// Drives the main menu with keys queued in a fake terminal, then checks what the screen and the
// tool's data hold. Each test queues its whole script first; run_main_menu plays it until the keys
// run out, and the checks read the state left behind. A temporary directory takes the place of the
// drive, so files saved there beforehand can be found through the menus.
class DiskFilesFromMainMenu : public ::testing::Test {
  protected:
    DiskFilesFromMainMenu() { tool.buffers.allocate(); }

    // The menu is left by the exception thrown when the script is exhausted, so the screen stays
    // as it was at the last wait for a key. A normal return counts as a failure.
    void run_main_menu() {
        try {
            main_menu(tool);
            ADD_FAILURE() << "the main menu ended";
        } catch (const ScriptExhausted&) {
        }
    }
    std::string title() const {
        // On a blank row find_last_not_of gives npos, which plus 1 wraps to 0, so the title
        // becomes empty.
        std::string t = trimmed_row(tool.console.screen, 1).substr(0, 49);
        return t.erase(t.find_last_not_of(' ') + 1);
    }

    // Order matters here: terminal takes the clock, and tool takes terminal, clock and the path of
    // dir, so each must be constructed before its user.
    VirtualClock clock;
    ::e7700::testing::FakeTerminal terminal{clock};
    ::e7700::testing::TempDir dir;
    Tool tool{terminal, clock, dir.path()};
};

TEST_F(DiskFilesFromMainMenu, LoadedFileOpensBatchProgramming) {
    SystemDataImage saved;
    saved.set_system_configuration(1);
    ASSERT_EQ(save_database_file(saved, dir.path() / "SITE.DBD", "site"), SaveResult::saved);

    terminal.type_text("1\r");  // BATCH is refused without system data
    terminal.type_text("3\r").type(KEY_ENTER).type(KEY_F1).type(KEY_F8);
    terminal.type_text("1\r");
    run_main_menu();
    EXPECT_TRUE(terminal.showed(24, "Please re-read with System Data"));
    EXPECT_EQ(tool.image.system_data_present(), 1);
    EXPECT_EQ(tool.image.system_configuration(), 1);
    EXPECT_EQ(title(), "System Data Programming Main Menu");
}

TEST_F(DiskFilesFromMainMenu, DirectoryIsKeptBetweenVisits) {
    std::filesystem::create_directory(dir.path() / "site");
    ASSERT_EQ(save_database_file(SystemDataImage{}, dir.path() / "site" / "A.DBD", ""),
              SaveResult::saved);
    terminal.type_text("3\r").type(KEY_CTRL_HOME).type_text("A:\\SITE\r").type(KEY_F8);
    // The second visit types no directory, so what the screen shows must come from the first.
    terminal.type_text("3\r");
    run_main_menu();
    EXPECT_EQ(title(), "Disk File Management");
    EXPECT_EQ(::e7700::testing::text_at(tool.console.screen, 30, 3, 10), "[A:\\SITE\\ ");
}

}  // namespace
}  // namespace e7700
