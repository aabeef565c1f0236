// SPDX-License-Identifier: MIT
// The test mode reached through ORVA Management item 3 of the tool's own menus: however it
// ends, the main menu comes back, Off-line.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "shell/tool.h"
#include "test_mode_fixture.h"

namespace e7700::testing {
namespace {

class TestModeFromMenusTest : public ::testing::Test {
  protected:
    TestModeFromMenusTest() {
        settings.password = std::string(kPassword);
        line.set_peer(&peer);
        tool.buffers.allocate();
    }
    ~TestModeFromMenusTest() override { line.set_peer(nullptr); }
    static ComPorts com1_on(LoopbackLine& line) {
        ComPorts ports;
        ports.attach(0, line.make_port());
        return ports;
    }
    // Connects over RS-232C and opens the test mode from the main menu.
    void connect_and_enter() {
        terminal.type_text("5\r1\r").type(KEY_UP).type_text(kPassword).type(KEY_F7);
        terminal.type(KEY_F8).type(KEY_F8);
        terminal.type_text("4\r3\r").type_text("y\r");
    }

    VirtualClock clock;
    FakeTerminal terminal{clock};
    TempDir dir;
    sim::SessionSettings settings;
    sim::MemoryTrace trace;
    sim::Pbx pbx{sim::Units::Both, sim::factory_image(), {93, 10, 4, 1, 4, 22, 0, 1}, clock.now()};
    CuttablePbx peer{pbx, settings, trace};
    LoopbackLine line{clock};
    Tool tool{terminal, clock, dir.path(), com1_on(line)};
};

TEST_F(TestModeFromMenusTest, DecliningReturnsToTheOrvaManagementMenu) {
    terminal.type_text("5\r1\r").type(KEY_UP).type_text(kPassword).type(KEY_F7);
    terminal.type(KEY_F8).type(KEY_F8);
    terminal.type_text("4\r3\r").type_text("n\r");
    terminal.type(KEY_F8).type_text("6\r");
    main_menu(tool);
    EXPECT_TRUE(terminal.showed(15, "Are you ready? (Y/N) ==> [n]"));
    EXPECT_TRUE(terminal.showed(1, "ORVA Management Main Menu"));
    EXPECT_FALSE(peer.received("DAG"));
    EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(TestModeFromMenusTest, EndOfTestEndsAtTheMainMenu) {
    connect_and_enter();
    terminal.type_text("e\ry\r");
    terminal.type_text("6\r");
    main_menu(tool);
    EXPECT_TRUE(peer.received("SA"));
    EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
    EXPECT_TRUE(terminal.showed(1, "Main Menu"));
    EXPECT_EQ(tool.console.link_state, LinkState::off_line);
    EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(TestModeFromMenusTest, ALineLostInTheMiddleOfATestBringsBackTheMainMenu) {
    peer.cut_after("M3 1,0");
    connect_and_enter();
    terminal.type_text("m\r2\r1\r");  // the EXT card test of EXT1
    terminal.type_text("6\r");
    main_menu(tool);
    EXPECT_FALSE(peer.received("M4 1"));  // the second command of the test found the line dead
    EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
    EXPECT_TRUE(terminal.showed(1, "Main Menu"));
    EXPECT_EQ(tool.console.link_state, LinkState::off_line);
    EXPECT_EQ(terminal.keys_left(), 0u);
}

}  // namespace
}  // namespace e7700::testing
