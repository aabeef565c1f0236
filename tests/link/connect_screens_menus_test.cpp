// SPDX-License-Identifier: MIT
// The connect and management screens reached through the tool's own menus, against the
// simulated PBX on the loopback line: a line that drops in the middle of a whole-system read
// brings back the main menu, Off-line.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "shell/tool.h"
#include "sim/factory_data.h"
#include "sim/loopback_pbx.h"
#include "sim/pbx.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

class ConnectFromMenusTest : public ::testing::Test {
  protected:
    ConnectFromMenusTest() { tool.buffers.allocate(); }
    ~ConnectFromMenusTest() override { line.set_peer(nullptr); }
    static ComPorts com1_on(LoopbackLine& line) {
        ComPorts ports;
        ports.attach(0, line.make_port());
        return ports;
    }
    void start(sim::SessionSettings s) {
        settings = std::move(s);
        settings.password = "4711";
        line.set_peer(&peer);
    }
    void connect_keys() {
        terminal.type_text("5\r1\r").type(KEY_UP).type_text("4711").type(KEY_F7);
        terminal.type(KEY_F8).type(KEY_F8);
    }

    VirtualClock clock;
    FakeTerminal terminal{clock};
    TempDir dir;
    LoopbackLine line{clock};
    Tool tool{terminal, clock, dir.path(), com1_on(line)};
    sim::NullTrace trace;
    sim::Pbx pbx{sim::Units::Both, sim::factory_image(), {93, 10, 4, 1, 4, 22, 0, 1}, clock.now()};
    sim::SessionSettings settings;
    sim::LoopbackPbx peer{pbx, settings, trace};
};

TEST_F(ConnectFromMenusTest, ALineLostDuringASaveBringsBackTheMainMenuOffLine) {
    sim::SessionSettings s;
    s.faults.close_after = 40;
    start(s);
    connect_keys();
    terminal.type_text("4\r1\r\r");  // ORVA Management, System Data Save, Enter
    terminal.type_text("6\r");       // the main menu again: Quit
    main_menu(tool);
    EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
    EXPECT_TRUE(terminal.showed(1, "Main Menu"));
    EXPECT_EQ(tool.console.link_state, LinkState::off_line);
    EXPECT_EQ(tool.image.system_data_present(), 0);
    EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(ConnectFromMenusTest, ConnectThenSaveThenDisconnectFromTheMenus) {
    start({});
    connect_keys();
    terminal.type_text("4\r1\r\r").type(KEY_F8).type(KEY_F8);  // a whole read
    terminal.type_text("4\r2\r\r").type(KEY_F8).type(KEY_F8);  // and a whole write
    terminal.type_text("5\r3\r\r").type(KEY_F8).type(KEY_F8);  // Disconnect
    terminal.type_text("5\r3\r").type(KEY_F8);                 // refused off-line
    terminal.type_text("6\r");
    main_menu(tool);
    EXPECT_EQ(tool.image.system_data_present(), 1);
    EXPECT_EQ(pbx.written_notices(), 1);
    EXPECT_TRUE(terminal.showed(24, "ORVA Disconnection completed"));
    EXPECT_TRUE(terminal.showed(24, "Please connect with ORVA"));
    EXPECT_EQ(tool.console.link_state, LinkState::off_line);
    EXPECT_EQ(terminal.keys_left(), 0u);
}

}  // namespace
}  // namespace e7700::testing
