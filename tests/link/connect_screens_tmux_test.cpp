// SPDX-License-Identifier: MIT
// The built e7700 in a real terminal (tmux) against a real e7700-pbxsim process over TCP:
// connect with F7, save the whole system data, disconnect, quit. And `make run`'s script,
// which starts the simulator itself and stops it when the tool ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/simulator_process.h"
#include "support/temp_dir.h"
#include "support/tmux_test.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using testing::TmuxSession;

const std::string kBuild = testing::kBuildDir;
const std::string kTool = testing::kToolProgram;
const std::string kSimulator = testing::kSimulatorProgram;
const std::string kRunScript = std::string(E7700_FIXTURES) + "/../../scripts/run.sh";

class ConnectTmux : public testing::TmuxTest {
  protected:
    std::string file(const std::string& name) const {
        std::ifstream in(dir.path() / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    enum class Form { rs232c, modem };
    // From the main menu: connect on the form (through the modem: dialled, with no number)
    // with F7, then back to the main menu.
    static void connect(TmuxSession& s, const std::string& password, Form form = Form::rs232c) {
        choose(s, testing::kMainMenu, "5");
        choose(s, "ORVA Connect/Disconnect Main Menu", form == Form::rs232c ? "1" : "2");
        ASSERT_TRUE(s.wait_for("Password")) << s.capture();
        std::vector<std::string> keys = {"Up"};  // to the password, typed in the same burst
        for (char digit : password) keys.emplace_back(1, digit);
        s.send_keys(keys);
        ASSERT_TRUE(s.wait_for("[****   ]")) << s.capture();
        EXPECT_EQ(s.capture().find(password), std::string::npos);
        s.send_keys({"F7"});
        ASSERT_TRUE(s.wait_for("ORVA Connection completed(ORVA ID=> ZR-LM7700)", 20s))
            << s.capture();
        EXPECT_TRUE(s.wait_for(form == Form::rs232c ? "On-line (RS-232C)" : "On-line (MODEM)"))
            << s.capture();
        s.send_keys({"F8"});
        ASSERT_TRUE(s.wait_for("3.Disconnect")) << s.capture();
        s.send_keys({"F8"});
    }
    // Loads the database file `name` of the working directory in Disk File Management.
    static void load_database(TmuxSession& s, const std::string& name) {
        choose(s, testing::kMainMenu, "3");
        ASSERT_TRUE(s.wait_for("Directory")) << s.capture();
        s.send_keys({"Enter"});
        ASSERT_TRUE(s.wait_for(name)) << s.capture();
        s.send_keys({"F1"});
        ASSERT_TRUE(s.wait_for("System data loading completed")) << s.capture();
        ASSERT_TRUE(s.wait_for("Select the file")) << s.capture();  // a second later
        s.send_keys({"F8"});
    }
    // Connect with F7, save the whole system data, disconnect and quit.
    static void connect_save_disconnect_quit(TmuxSession& s, const std::string& password) {
        ASSERT_NO_FATAL_FAILURE(connect(s, password));

        choose(s, testing::kMainMenu, "4");
        choose(s, "ORVA Management Main Menu", "1");
        ASSERT_TRUE(s.wait_for("Hit ENTER Key")) << s.capture();
        s.send_keys({"Enter"});
        ASSERT_TRUE(s.wait_for("System data save completed", 30s)) << s.capture();
        s.send_keys({"F8"});
        ASSERT_TRUE(s.wait_for("3.Test")) << s.capture();
        s.send_keys({"F8"});

        choose(s, testing::kMainMenu, "5");
        choose(s, "ORVA Connect/Disconnect Main Menu", "3");
        ASSERT_TRUE(s.wait_for("ORVA Communication Disconnect")) << s.capture();
        s.send_keys({"Enter"});
        ASSERT_TRUE(s.wait_for("ORVA Disconnection completed")) << s.capture();
        ASSERT_TRUE(s.wait_for("Off-line")) << s.capture();
        s.send_keys({"F8"});
        ASSERT_TRUE(s.wait_for("3.Disconnect")) << s.capture();
        s.send_keys({"F8"});
        choose(s, testing::kMainMenu, "6");
    }
    testing::TempDir dir;
};

TEST_F(ConnectTmux, ConnectSaveDisconnectAndQuitAgainstTheSimulatorProgram) {
    sim::SimulatorProcess sim(kSimulator, {"--listen", "127.0.0.1:0"}, "2468");
    const int port = sim.port();
    ASSERT_GT(port, 0);
    TmuxSession s(kTool, dir.path().string(), 80, 25,
                  {"E7700_COM1=tcp:127.0.0.1:" + std::to_string(port)});
    connect_save_disconnect_quit(s, "2468");
    EXPECT_EQ(s.wait_exit(), 0) << s.capture();
    const std::string settings = file("E7700COM.DAT");
    EXPECT_EQ(settings.size(), 84u);
    EXPECT_EQ(settings.substr(0, 10), "ZR-LM7700 ");
    EXPECT_EQ(settings.find("2468"), std::string::npos);
}

// The blocks of the progress bar on row 21.
int bar_length(const TmuxSession& s) {
    const std::string row = s.row(21);
    int blocks = 0;
    for (std::size_t at = row.find("\u2588"); at != std::string::npos;
         at = row.find("\u2588", at + 1))
        ++blocks;
    return blocks;
}

// Polls until the bar is longer than `than` (and shorter than full); its length, or 0.
int bar_grown_beyond(const TmuxSession& s, int than) {
    constexpr int kFull = 31;
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end) {
        const int blocks = bar_length(s);
        if (blocks > than && blocks < kFull) return blocks;
        std::this_thread::sleep_for(50ms);
    }
    return 0;
}

TEST_F(ConnectTmux, TransfersAtNineThousandSixHundredBaudShowTheirProgressAsTheyGo) {
    // A PBX and a site of one unit: reading and writing them takes two thirds of the time two
    // units take, with the same progress.
    std::filesystem::copy_file(std::string(E7700_FIXTURES) + "/KEYS_DSS.DBD",
                               dir.path() / "SAMPLE.DBD");
    // Paced like the wire, and slow to answer, so that writing takes seconds as well.
    sim::SimulatorProcess sim(
        kSimulator,
        {"--listen", "127.0.0.1:0", "--units", "master", "--baud", "9600", "--reply-delay", "8"},
        "2468");
    const int port = sim.port();
    ASSERT_GT(port, 0);
    TmuxSession s(kTool, dir.path().string(), 80, 25,
                  {"E7700_COM1=tcp:127.0.0.1:" + std::to_string(port)});
    ASSERT_NO_FATAL_FAILURE(connect(s, "2468"));

    choose(s, testing::kMainMenu, "4");
    choose(s, "ORVA Management Main Menu", "1");
    ASSERT_TRUE(s.wait_for("Hit ENTER Key")) << s.capture();
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for("Now saving system data", 1s)) << s.capture();
    EXPECT_NE(s.capture(true).find("\x1b[5mNow saving system data"), std::string::npos) << "blinks";
    const int seen = bar_grown_beyond(s, 1);
    ASSERT_GT(seen, 1) << s.capture();
    EXPECT_GT(bar_grown_beyond(s, seen), seen) << s.capture();
    s.send_keys({"F8"});  // stops the read after the block under way
    ASSERT_TRUE(s.wait_for("Abort system data saving")) << s.capture();
    s.send_keys({"F8"});
    ASSERT_TRUE(s.wait_for("3.Test")) << s.capture();
    s.send_keys({"F8"});

    ASSERT_NO_FATAL_FAILURE(load_database(s, "SAMPLE.DBD"));  // the data to write

    choose(s, testing::kMainMenu, "4");
    choose(s, "ORVA Management Main Menu", "2");
    ASSERT_TRUE(s.wait_for("Hit ENTER Key")) << s.capture();
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for("Now loading system data", 1s)) << s.capture();
    EXPECT_GT(bar_grown_beyond(s, 0), 0) << s.capture();
    EXPECT_EQ(s.row(25).find("EXIT"), std::string::npos) << "no key works while writing";
    ASSERT_TRUE(s.wait_for("System data loading completed", 60s)) << s.capture();
    EXPECT_NE(s.row(25).find("8 EXIT"), std::string::npos);
}

TEST_F(ConnectTmux, AModemCallThatDropsMidWriteOrMidReadIsALostLinkWithinSeconds) {
    std::filesystem::copy_file(std::string(E7700_FIXTURES) + "/SAMPLE.DBD",
                               dir.path() / "SAMPLE.DBD");
    // Over TCP, as through a terminal server: no carrier line, only the modem's "NO CARRIER".
    sim::SimulatorProcess sim(
        kSimulator,
        {"--listen", "127.0.0.1:0", "--modem", "--connect-delay", "0", "--close-after", "20"},
        "2468");
    const int port = sim.port();
    ASSERT_GT(port, 0);
    TmuxSession s(kTool, dir.path().string(), 80, 25,
                  {"E7700_COM1=tcp:127.0.0.1:" + std::to_string(port)});
    ASSERT_NO_FATAL_FAILURE(load_database(s, "SAMPLE.DBD"));
    // A failed write keeps the data, so the read comes second (and asks before clearing it).
    for (const std::string item : {"2", "1"}) {
        SCOPED_TRACE("ORVA Management item " + item);
        ASSERT_NO_FATAL_FAILURE(connect(s, "2468", Form::modem));
        choose(s, testing::kMainMenu, "4");
        choose(s, "ORVA Management Main Menu", item);
        if (item == "1") {
            ASSERT_TRUE(s.wait_for("Old System Data will be cleared")) << s.capture();
            s.send_keys({"y"});
        }
        ASSERT_TRUE(s.wait_for("Hit ENTER Key")) << s.capture();
        const auto start = std::chrono::steady_clock::now();
        s.send_keys({"Enter"});
        ASSERT_TRUE(s.wait_for("Communication line disconnected", 30s)) << s.capture();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_EQ(s.capture().find("Communication error"), std::string::npos);
        ASSERT_TRUE(s.wait_for("Disconnecting ORVA")) << s.capture();
        ASSERT_TRUE(s.wait_for("ORVA Disconnection completed")) << s.capture();
        ASSERT_TRUE(s.wait_for("6.Quit")) << s.capture();
        EXPECT_NE(s.row(1).find("Off-line"), std::string::npos) << s.capture();
    }
}

// The pid of the running simulator among the children of `parent`, or 0.
int simulator_child(int parent) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string pid, comm, state;
        int ppid = 0;
        if (!(stat >> pid >> comm >> state >> ppid)) continue;
        if (ppid == parent && comm == "(e7700-pbxsim)") return std::stoi(pid);
    }
    return 0;
}

TEST_F(ConnectTmux, RunScriptPutsComOneOnASimulatorAndStopsItWithTheTool) {
    TmuxSession s(kRunScript + " " + kBuild, dir.path().string());
    ASSERT_TRUE(s.wait_for("Main Menu")) << s.capture();
    const int script = s.program_pid();
    const int simulator = simulator_child(script);
    ASSERT_GT(simulator, 0);
    connect_save_disconnect_quit(s, "1234");  // the simulator's demo password
    EXPECT_EQ(s.wait_exit(), 0) << s.capture();
    EXPECT_NE(kill(simulator, 0), 0);  // stopped and reaped by the script
}

}  // namespace
}  // namespace e7700
