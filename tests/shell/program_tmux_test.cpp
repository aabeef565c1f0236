// SPDX-License-Identifier: MIT
// The built e7700 in a real terminal (tmux): the frame, the hot keys, the break trap, the way
// out, and the terminal left clean after every end.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using testing::TmuxSession;

const std::string e7700_binary = std::string(E7700_BINARY_DIR) + "/src/shell/e7700";

// True when `stty -a` output shows the flag set (not "-flag").
bool flag_on(const std::string& stty, const std::string& flag) {
    for (std::size_t at = stty.find(flag); at != std::string::npos; at = stty.find(flag, at + 1)) {
        const bool starts = at == 0 || stty[at - 1] == ' ' || stty[at - 1] == '\n';
        const std::size_t end = at + flag.size();
        const bool ends = end == stty.size() || stty[end] == ' ' || stty[end] == '\n';
        if (starts && ends) return true;
    }
    return false;
}

class ProgramTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::tmux_available()) GTEST_SKIP() << testing::kNoTmux;
    }
    std::string file(const std::string& name) {
        std::ifstream in(dir.path() / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs e7700, then records the terminal settings the shell finds afterwards.
    std::string command(const std::string& arguments = "") {
        return e7700_binary + " " + arguments + "; status=$?; stty -a > stty.txt; (exit $status)";
    }
    testing::TempDir dir;
};

TEST_F(ProgramTmux, FrameHotKeysBreakKeysAndANormalEnd) {
    TmuxSession s(command(), dir.path().string());
    // The frame is painted row by row: each text is waited for, not found in one capture.
    ASSERT_TRUE(s.wait_for("Main Menu")) << s.capture();
    EXPECT_TRUE(s.wait_for("Off-line")) << s.capture();
    EXPECT_TRUE(s.wait_for("4 HELP")) << s.capture();

    // The break trap: keys, never signals. They change nothing on the screen, so they go with
    // the key that does: one sent after them could come while the tool is still busy with
    // them, and the tool drops keys typed while it is busy.
    s.send_keys({"C-c", "C-z", "C-\\", "M-v"});
    ASSERT_TRUE(s.wait_for("Push any key to exit")) << s.capture();
    s.send_keys({"x"});
    // Keys that come while the version screen takes its key are discarded with it.
    ASSERT_TRUE(s.wait_gone("Push any key to exit")) << s.capture();
    // F8 (the main menu has no exit key), the screen printed, and the way out: together, as
    // neither F8 nor Alt+P shows when it is done. What Alt+P printed tells that F8 stayed.
    s.send_keys({"F8", "M-p", "6", "Enter"});
    EXPECT_EQ(s.wait_exit(), 0) << s.capture();
    const std::string printed = file("P7700.PRT");
    EXPECT_EQ(printed.substr(0, printed.find("\r\n")),
              "Main Menu                                        \xB3           Off-line");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 25);
    const std::string stty = file("stty.txt");
    EXPECT_TRUE(flag_on(stty, "icanon")) << stty;
    EXPECT_TRUE(flag_on(stty, "echo"));
    EXPECT_TRUE(flag_on(stty, "isig"));
}

TEST_F(ProgramTmux, ClassicColoursWithoutTheOptionTerminalColoursWithIt) {
    TmuxSession classic(command(), dir.path().string());
    // The strip on row 25 is painted last.
    ASSERT_TRUE(classic.wait_for("4 HELP")) << classic.capture();
    const std::string colours = classic.capture(true);
    EXPECT_NE(colours.find("\x1b[37m"), std::string::npos);  // light grey
    EXPECT_NE(colours.find("\x1b[40m"), std::string::npos);  // on black
    classic.send_keys({"6", "Enter"});
    EXPECT_EQ(classic.wait_exit(), 0);

    TmuxSession s(command("/mda ignored"), dir.path().string());
    ASSERT_TRUE(s.wait_for("4 HELP")) << s.capture();
    const std::string mono = s.capture(true);
    EXPECT_EQ(mono.find("\x1b[37m"), std::string::npos) << mono;
    EXPECT_EQ(mono.find("\x1b[40m"), std::string::npos);
    EXPECT_NE(mono.find("\x1b[7m1"), std::string::npos);  // the strip digits stay reverse
    s.send_keys({"6", "Enter"});
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST_F(ProgramTmux, ATerminalTypeNcursesDoesNotKnowCannotExecute) {
    TmuxSession s(command(), dir.path().string(), 80, 25, {"TERM=no-such-terminal"});
    EXPECT_EQ(s.wait_exit(), 1);
    EXPECT_TRUE(s.wait_for("Cannot execute !!")) << s.capture();
}

TEST_F(ProgramTmux, RealKeysWalkTheMenuTreeAndQuit) {
    TmuxSession s(command(), dir.path().string());
    ASSERT_TRUE(s.wait_for("Select the number")) << s.capture();
    s.send_keys({"1", "Enter"});  // BATCH without data
    ASSERT_TRUE(s.wait_for("Please re-read with System Data")) << s.capture();
    // Keys typed while the error stands are dropped: wait until the prompt is back.
    ASSERT_TRUE(s.wait_for("Enter the number, and hit ENTER key")) << s.capture();
    s.send_keys({"5", "Enter"});
    ASSERT_TRUE(s.wait_for("ORVA Connect/Disconnect Main Menu")) << s.capture();
    // The help, then back to the menu: by texts that only the screen waited for shows (the
    // menu's strip has "8 EXIT" too, and the help names the items).
    s.send_keys({"F4"});
    ASSERT_TRUE(s.wait_for("6 N-PAGE")) << s.capture();
    s.send_keys({"F8"});
    ASSERT_TRUE(s.wait_for("Select the number")) << s.capture();
    s.send_keys({"F8"});
    ASSERT_TRUE(s.wait_for("6.Quit")) << s.capture();
    s.send_keys({"6", "Enter"});
    EXPECT_EQ(s.wait_exit(), 0) << s.capture();
}

TEST_F(ProgramTmux, ASaveOverTheFileSizeLimitIsASaveErrorAndLeavesNothingBehind) {
    std::filesystem::copy_file(E7700_FIXTURES "/SAMPLE.DBD", dir.path() / "SITE.DBD");
    // Files of at most 50 blocks (of 512 or 1024 bytes): less than a database file.
    TmuxSession s("sh -c 'ulimit -f 50 && exec " + e7700_binary + "'", dir.path().string());
    ASSERT_TRUE(s.wait_for("Main Menu")) << s.capture();
    s.send_keys({"3", "Enter"});
    ASSERT_TRUE(s.wait_for("Disk File Management")) << s.capture();
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for("SITE.DBD")) << s.capture();
    s.send_keys({"F1"});
    // The prompt stood before the load too: it counts once the load's message has gone.
    ASSERT_TRUE(s.wait_for("System data loading completed")) << s.capture();
    ASSERT_TRUE(s.wait_for("Select the file")) << s.capture();
    s.send_keys({"F7"});
    ASSERT_TRUE(s.wait_for("Enter  File Name")) << s.capture();
    s.send_keys({"N", "E", "W", "Enter", "x", "Enter"});
    ASSERT_TRUE(s.wait_for("Save error")) << s.capture();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"SITE.DBD"});     // no temporary file, no NEW.DBD
    ASSERT_TRUE(s.wait_for("Select the file")) << s.capture();  // the error has gone
    s.send_keys({"F8"});
    ASSERT_TRUE(s.wait_for("6.Quit")) << s.capture();
    s.send_keys({"6", "Enter"});
    EXPECT_EQ(s.wait_exit(), 0) << s.capture();
}

TEST_F(ProgramTmux, TheTerminalIsRestoredWhenASignalEndsTheProgram) {
    // SIGSEGV stands for a crash; the others ended the tool without a word before.
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGUSR1, SIGALRM, SIGXCPU}) {
        TmuxSession s(command(), dir.path().string());
        ASSERT_TRUE(s.wait_for("Main Menu")) << s.capture();
        const int pid = s.program_pid();
        ASSERT_GT(pid, 0);
        kill(pid, sig);
        EXPECT_EQ(s.wait_exit(), 128 + sig);
        const std::string stty = file("stty.txt");
        EXPECT_TRUE(flag_on(stty, "icanon")) << sig << stty;
        EXPECT_TRUE(flag_on(stty, "echo")) << sig;
        EXPECT_EQ(s.capture().find("Main Menu"), std::string::npos) << "still in full-screen mode";
        std::filesystem::remove(dir.path() / "stty.txt");
    }
}

}  // namespace
}  // namespace e7700
