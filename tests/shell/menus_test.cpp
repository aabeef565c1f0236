// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "forms/tables/menu_screens.h"
#include "link/link_lost.h"
#include "shell/main_menu.h"
#include "shell/menu_entry.h"
#include "shell/menus.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

using testing::ScriptExhausted;
using testing::trimmed_row;

// A line that stays up: the menus only look at the link state.
class LineUp : public LinkWatch {
  public:
    bool link_alive() override { return true; }
    // A logic_error is not the exception that run_main_menu() catches, so a call made by mistake
    // is not taken for the end of the script.
    [[noreturn]] void link_lost() override { throw std::logic_error("the line never drops"); }
};

// Runs the menus on a scripted terminal and a virtual clock. A test queues keys, runs the main
// menu, and looks at the screen as it stood when the keys ran out.
class MenuTest : public ::testing::Test {
  protected:
    MenuTest() { tool.buffers.allocate(); }

    // Runs the main menu until the script ends; true when it ended through Quit.
    bool run_main_menu() {
        // Reading a key past the end of the script throws ScriptExhausted, which unwinds whatever
        // menus are open. The screen keeps its last contents, so title() can tell how far the keys
        // led; the next call starts again from the main menu.
        try {
            main_menu(tool);
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }
    std::string title() const {
        // The title has the first 49 columns of row 1, and the link state stands to the right of
        // them. On a blank title find_last_not_of() gives npos, which plus 1 wraps to 0, so the
        // text is erased whole and comes out empty.
        std::string t = trimmed_row(tool.console.screen, 1).substr(0, 49);
        return t.erase(t.find_last_not_of(' ') + 1);
    }

    // Members are built in this order: the terminal needs the clock, and the tool needs the
    // terminal, the clock and the directory. The tool must stay last.
    VirtualClock clock;
    testing::FakeTerminal terminal{clock};
    testing::TempDir dir;
    Tool tool{terminal, clock, dir.path()};
};

TEST_F(MenuTest, MenuNumberTakesLeadingDigits) {
    EXPECT_EQ(menu_number("1"), 1);
    EXPECT_EQ(menu_number("01"), 1);
    EXPECT_EQ(menu_number("1 "), 1);
    EXPECT_EQ(menu_number(" 7"), 7);
    // No digits give 0, which the menus refuse like any number out of range. The range itself is
    // not checked here: 12 comes back as 12.
    EXPECT_EQ(menu_number(" "), 0);
    EXPECT_EQ(menu_number("12"), 12);
}

struct EntryCase {
    const char* typed;
    int value;  // 0: refused with "Input error"
};

TEST_F(MenuTest, SystemMenuEntryAcceptsOneToElevenInEveryForm) {
    const EntryCase cases[] = {{"1\r", 1},  {"01\r", 1}, {"11\r", 11},
                               {"12\r", 0}, {"\r", 0},   {"00\r", 0}};
    for (const EntryCase& c : cases) {
        // The F8 serves the refused cases, where the entry goes on after the error and needs a key
        // to end it.
        terminal.type_text(c.typed).type(KEY_F8);
        int value = -1;
        // The terminal counts beeps over all the cases, so each refusal is measured from the count
        // before it.
        const int beeps_before = terminal.beeps();
        const KeyCode key = enter_menu_number(tool, system_menu_screen, kMenuEntryField, value);
        if (c.value != 0) {
            EXPECT_EQ(key, KEY_ENTER) << c.typed;
            EXPECT_EQ(value, c.value) << c.typed;
            // An accepted number ends the entry at Enter and leaves the F8 unread. It is taken
            // here, or the next case would meet it before its own keys.
            poll_key(tool.console);
            ASSERT_EQ(read_key(tool.console), KEY_F8);
        } else {
            EXPECT_EQ(key, KEY_F8) << c.typed;  // refused; the entry went on until F8
            EXPECT_EQ(terminal.beeps(), beeps_before + 1) << c.typed;
        }
    }
}

TEST_F(MenuTest, F8DoesNothingInTheMainMenuAndQuitEndsIt) {
    terminal.type(KEY_F8).type(KEY_F8).type_text("6\r");
    EXPECT_TRUE(run_main_menu());
    EXPECT_EQ(trimmed_row(tool.console.screen, 1), "");  // the screen is cleared on the way out
    EXPECT_TRUE(tool.console.screen.cursor().visible());
}

struct GateCase {
    const char* what;
    const char* typed;
    const char* message;
};

// Tool and image are as constructed, with no system data and no link, which is what closes items
// 1, 2 and 4. The script ends after each entry, so false means that the main menu was still
// waiting for a number.
TEST_F(MenuTest, GatedItemsShowTheirErrorsAndStay) {
    const GateCase cases[] = {
        {"BATCH without system data", "1\r",
         "Please re-read with System Data by Disk File Management/ORVA Management Screen"},
        {"INTERACTIVE off-line", "2\r",
         "Please connect with ORVA by ORVA Connect/Disconnect Screen"},
        {"ORVA Management off-line", "4\r",
         "Please connect with ORVA by ORVA Connect/Disconnect Screen"},
        {"a number beyond the menu", "7\r", "Input error"},
    };
    for (const GateCase& c : cases) {
        terminal.type_text(c.typed);
        EXPECT_FALSE(run_main_menu()) << c.what;
        EXPECT_TRUE(terminal.showed(24, c.message)) << c.what;
        EXPECT_EQ(title(), "Main Menu") << c.what;
    }
}

TEST_F(MenuTest, BatchProgrammingWalksTheTreeAndF8ReturnsUpwards) {
    // A non-zero word here opens item 1, which is refused in an image without system data.
    tool.image.set_word(image_offset::system_data_present, 1);
    terminal.type_text("1\r1\r");  // BATCH, then Line
    EXPECT_FALSE(run_main_menu());
    EXPECT_EQ(title(), "Line Menu");
    terminal.type(KEY_F8).type(KEY_F8);
    EXPECT_FALSE(run_main_menu());
    EXPECT_EQ(title(), "Main Menu");
}

TEST_F(MenuTest, TollRestrictionMenuReturnsOnTheHiddenSequence) {
    tool.image.set_word(image_offset::system_data_present, 1);
    terminal.type_text("1\r4\r");
    for (KeyCode k : kHiddenSequence) terminal.type(k);
    EXPECT_FALSE(run_main_menu());
    // One level up from the Toll Restriction menu, not all the way to the main menu.
    EXPECT_EQ(title(), "System Data Programming Main Menu");
}

TEST_F(MenuTest, HiddenSequenceOffLineOnlyBeeps) {
    for (KeyCode k : kHiddenSequence) terminal.type(k);
    EXPECT_FALSE(run_main_menu());
    EXPECT_EQ(terminal.beeps(), 4);
    EXPECT_EQ(title(), "Main Menu");
    EXPECT_FALSE(tool.console.engineering_unlocked);  // cleared when the menu was drawn again
}

// The same keys as in the off-line test; the link state alone makes the difference. The watch is
// set along with it, as a connected console asks it whether the line is alive.
TEST_F(MenuTest, HiddenSequenceWhileConnectedOpensOtherFunction) {
    LineUp line;
    tool.console.link_watch = &line;
    tool.console.link_state = LinkState::rs232c;
    for (KeyCode k : kHiddenSequence) terminal.type(k);
    EXPECT_FALSE(run_main_menu());
    EXPECT_EQ(title(), "Other Function");
}

// The link dies while a sub-menu waits for its number: the main menu comes back, off-line.
class LineDropsAfter : public LinkWatch {
  public:
    explicit LineDropsAfter(Console& console) : console_(console) {}
    // True for the first four checks and false from the fifth on, which leaves the menus time to
    // open before the line drops.
    bool link_alive() override { return ++checks_ < 5; }
    [[noreturn]] void link_lost() override {
        // Set before the throw: the main menu that comes back draws its state from here and
        // refuses item 2 by it.
        console_.link_state = LinkState::off_line;
        throw LinkLost();
    }

  private:
    Console& console_;
    int checks_ = 0;
};

TEST_F(MenuTest, ALostLinkAnywhereBringsBackTheMainMenuOffLine) {
    LineDropsAfter line(tool.console);
    tool.console.link_watch = &line;
    tool.console.link_state = LinkState::rs232c;
    terminal.type_text("2\r1\r");                        // INTERACTIVE, Line Menu
    // The delay runs on the virtual clock, so the test does not wait ten real seconds. Meanwhile
    // the waiting menu goes on checking the line until the fifth check fails.
    terminal.type(KEY_ENTER, std::chrono::seconds(10));  // nobody types: the line dies first
    terminal.type_text("2\r");
    EXPECT_FALSE(run_main_menu());
    EXPECT_EQ(title(), "Main Menu");
    // The whole row is searched, since title() cuts off the part with the link state.
    EXPECT_NE(trimmed_row(tool.console.screen, 1).find("Off-line"), std::string::npos);
    EXPECT_TRUE(terminal.showed(24, "Please connect with ORVA"));  // item 2 now gives error 13
}

TEST_F(MenuTest, QuitWithALineThatDiedMeanwhileStillEndsCleanly) {
    LineUp line;  // the menus see a live line; the release finds the port gone
    tool.console.link_watch = &line;
    tool.console.link_state = LinkState::rs232c;
    terminal.type_text("6\r");
    EXPECT_TRUE(run_main_menu());
    // LineUp does not touch the link state, so off_line here comes from the way out through Quit.
    EXPECT_EQ(tool.console.link_state, LinkState::off_line);
    EXPECT_TRUE(tool.console.screen.cursor().visible());
}

TEST_F(MenuTest, InteractiveProgrammingTakesTheLinkState) {
    LineUp line;
    tool.console.link_watch = &line;
    // Modem and not rs232c, the state the other tests use, so a mode fixed in the code would be
    // noticed.
    tool.console.link_state = LinkState::modem;
    terminal.type_text("2\r");
    EXPECT_FALSE(run_main_menu());
    EXPECT_EQ(tool.interactive_mode, LinkState::modem);
    EXPECT_EQ(title(), "System Data Programming Main Menu");
}

}  // namespace
}  // namespace e7700
