// SPDX-License-Identifier: MIT
// The built e7700 in a real terminal (tmux) against a real e7700-pbxsim process over TCP: the
// hidden sequence typed as Alt keys opens Other Function, a word written with Memory
// Read/Write reads back, and the Option All Dump fills the print file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "sim/simulator_process.h"
#include "support/temp_dir.h"
#include "support/tmux_test.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using testing::kSimulatorProgram;
using testing::kToolProgram;
using testing::TmuxSession;

class EngineeringTmux : public testing::TmuxTest {
  protected:
    std::string print_file() const {
        std::ifstream in(dir.path() / "P7700.PRT", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testing::TempDir dir;
};

TEST_F(EngineeringTmux, TheHiddenSequenceOpensTheToolsThatReadWriteAndDumpMemory) {
    sim::SimulatorProcess sim(kSimulatorProgram, {"--listen", "127.0.0.1:0"}, "2468");
    const int port = sim.port();
    ASSERT_GT(port, 0);
    TmuxSession s(kToolProgram, dir.path().string(), 80, 25,
                  {"E7700_COM1=tcp:127.0.0.1:" + std::to_string(port)});
    choose(s, "Main Menu", "5");
    choose(s, "ORVA Connect/Disconnect Main Menu", "1");
    ASSERT_TRUE(s.wait_for("Password")) << s.capture();
    s.send_keys({"Up", "2", "4", "6", "8"});  // to the password, typed in the same burst
    ASSERT_TRUE(s.wait_for("[****   ]")) << s.capture();
    s.send_keys({"F7"});
    ASSERT_TRUE(s.wait_for("ORVA Connection completed")) << s.capture();
    s.send_keys({"F8"});
    ASSERT_TRUE(s.wait_for("3.Disconnect")) << s.capture();
    s.send_keys({"F8"});
    ASSERT_TRUE(s.wait_for(testing::kMainMenu)) << s.capture();
    s.send_keys({"M-e", "M-n", "M-g", "M-i"});
    ASSERT_TRUE(s.wait_for("Other Function")) << s.capture();

    s.send_keys({"1", "Enter"});
    ASSERT_TRUE(s.wait_for("Start Address")) << s.capture();
    s.send_text("030000");
    ASSERT_TRUE(s.wait_for("Start Address = [030000]")) << s.capture();
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for("030000   0000")) << s.capture();
    s.send_text("beef");
    ASSERT_TRUE(s.wait_for("030000   BEEF")) << s.capture();
    // F4 writes the page; its first digit is then typed over on the screen alone, so that only
    // F3's reading from the PBX shows BEEF again (F4 shows nothing when done: one burst).
    s.send_keys({"F4", "Left", "Left", "Left", "Left", "0"});
    ASSERT_TRUE(s.wait_for("030000   0EEF")) << s.capture();
    s.send_keys({"F3"});
    ASSERT_TRUE(s.wait_for("030000   BEEF")) << s.capture();
    s.send_keys({"F8"});

    choose(s, "Other Function", "4");
    ASSERT_TRUE(s.wait_for("Are you ready ?(Y/N) =>")) << s.capture();
    s.send_keys({"y"});
    // The menu under the question stands until the dump's first screen: the print file tells
    // when the last one is done, the menu's return that the file is complete.
    for (int i = 0;
         i < 300 && print_file().find("DB ERROR & NPR COUNTER (Slave )") == std::string::npos; ++i)
        std::this_thread::sleep_for(100ms);  // a real program on the real clock
    ASSERT_TRUE(s.wait_for("4.Option All Dump")) << s.capture();
    const std::string dump = print_file();
    EXPECT_NE(dump.find("Option All Dump  DATE = "), std::string::npos);
    EXPECT_NE(dump.find("\r\n\r\nMINOR ALARM (Slave )\r\n\r\n"), std::string::npos);
    EXPECT_NE(dump.find("['24.Mar.05 TUE 10:42:17 AM]"), std::string::npos);
}

}  // namespace
}  // namespace e7700
