// SPDX-License-Identifier: MIT
// e7700ctl through terminal servers: the simulator serving RFC 2217 itself (--rfc2217), and
// Debian's ser2net in front of the simulator's pseudo-terminal, in telnet(rfc2217) and in raw
// mode. The site data holds over 21,000 bytes 0xFF, each of which telnet doubles on the wire.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/ctl_process.h"
#include "cli/e2e_support.h"
#include "sim/simulator_process.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using sim::SimulatorProcess;
using testing::CtlRun;
using testing::data_of;
using testing::file_text;

constexpr std::string_view kPassword = "2468";
const fs::path kSite = fs::path(E7700_FIXTURES) / "SITE.DBD";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class CtlThroughTerminalServer : public ::testing::Test {
  protected:
    std::unique_ptr<SimulatorProcess> simulator(std::vector<std::string> options) {
        return std::make_unique<SimulatorProcess>(testing::kSimulator, std::move(options),
                                                  std::string(kPassword));
    }
    std::unique_ptr<SimulatorProcess> listening(std::vector<std::string> options) {
        options.insert(options.begin(), {"--listen", "127.0.0.1:0"});
        auto sim = simulator(std::move(options));
        port = sim->port();
        return sim;
    }
    std::vector<std::string> environment() const {
        return {"E7700_PASSWORD=" + std::string(kPassword)};
    }
    CtlRun ctl(std::vector<std::string> arguments) {
        return testing::run_ctl(dir.path(), std::move(arguments), environment());
    }
    std::string line(std::string_view kind) const {
        return std::string(kind) + ":127.0.0.1:" + std::to_string(port);
    }
    fs::path at(const std::string& name) const { return dir.path() / name; }

    testing::TempDir dir;
    int port = 0;
};

TEST_F(CtlThroughTerminalServer, BackupAndRestoreOverRfc2217CarryEvery0xFF) {
    const std::string site = file_text(kSite);
    {
        auto sim = listening({"--rfc2217", "--baud", "0", "--load", kSite.string()});
        ASSERT_GT(port, 0);
        const CtlRun r = ctl({"backup", "--line", line("rfc2217"), "--parity", "none", "B.DBD"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "") << "nothing to warn of";
    }
    EXPECT_EQ(data_of(file_text(at("B.DBD"))), data_of(site));
    {
        auto sim = listening({"--rfc2217", "--baud", "0", "--save", at("SAVED.DBD").string()});
        ASSERT_GT(port, 0);
        const CtlRun r = ctl({"restore", "--yes", "--line", line("rfc2217"), kSite.string()});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    EXPECT_EQ(data_of(file_text(at("SAVED.DBD"))), data_of(site));
}

TEST_F(CtlThroughTerminalServer, ASpeedTheServerRefusesIsAParameterErrorWithItsValue) {
    auto sim = listening({"--rfc2217", "--baud", "9600"});
    ASSERT_GT(port, 0);
    const CtlRun r = ctl({"backup", "--line", line("rfc2217"), "--baud", "4800", "B.DBD"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("refused 4800 baud: it set 9600 baud"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(Parameter error)"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(at("B.DBD")));
}

TEST_F(CtlThroughTerminalServer, RawTcpSaysWhatItCannotDo) {
    {
        auto telnet_port = listening({"--rfc2217", "--baud", "0"});
        ASSERT_GT(port, 0);
        const CtlRun r = ctl({"backup", "--line", line("tcp"), "B.DBD"});
        EXPECT_NE(r.err.find("warning: the port speaks telnet: use " + line("rfc2217")),
                  std::string::npos)
            << r.err;
    }
    auto raw_port = listening({});
    ASSERT_GT(port, 0);
    const CtlRun r = ctl({"backup", "--line", line("tcp"), "--baud", "4800", "B.DBD"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(occurrences(r.err, "raw TCP cannot set --baud"), 1u) << r.err;
}

// ser2net, run by the test in the foreground with a configuration of its own.
class Ser2net {
  public:
    Ser2net(const fs::path& dir, const std::string& config) {
        const fs::path file = dir / "ser2net.yaml";
        std::ofstream(file) << config;
        const std::string pid_file = (dir / "ser2net.pid").string();
        std::vector<std::string> arguments = {"ser2net", "-n", "-u",         "-P",
                                              pid_file,  "-c", file.string()};
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (dir / "ser2net.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT, 0600);
        if (posix_spawnp(&pid_, "ser2net", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Ser2net() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // Whether ser2net holds `device` open: it closes a connection's device some time after the
    // client has gone, and until then it reads the replies meant for the next connection.
    bool holds(const std::string& device) const {
        std::error_code error;
        for (const auto& fd :
             fs::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error))
            if (fs::read_symlink(fd.path(), error) == device) return true;
        return false;
    }

  private:
    pid_t pid_ = -1;
};

// True once a socket listens on the local port: read from the kernel's table, so that no
// connection is made (ser2net would open the device for it).
bool listens(int port) {
    std::ifstream table("/proc/net/tcp");
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    std::string sl, local, remote, state;
    std::string rest;
    std::getline(table, rest);  // the header
    while (table >> sl >> local >> remote >> state) {
        std::getline(table, rest);
        if (local.ends_with(wanted) && state == "0A") return true;
    }
    return false;
}

template <typename Condition>
bool within(std::chrono::steady_clock::duration time, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST_F(CtlThroughTerminalServer, Ser2netInTelnetAndInRawModeCarriesAWholeBackupAndRestore) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    const std::string site = file_text(kSite);
    auto sim = simulator({"--pty", "--load", kSite.string(), "--save", at("SAVED.DBD").string()});
    const std::string pty = sim->pty();
    ASSERT_FALSE(pty.empty());
    // Held open by the test for a look at the line's settings while ser2net has it; not
    // inherited, so that ser2net's own hold on the device can be told from it.
    const int watch = ::open(pty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(watch, 0);
    const int telnet = testing::closed_port(), raw = testing::closed_port();
    const std::string connector = "  connector: serialdev," + pty + ",9600n81,local\n";
    // nodelay: each reply leaves whole, not held back for the previous piece's ACK.
    Ser2net server(dir.path(),
                   "connection: &telnet\n  accepter: telnet(rfc2217),tcp(nodelay),"
                   "127.0.0.1," +
                       std::to_string(telnet) + "\n" + connector +
                       "connection: &raw\n  accepter: tcp(nodelay),127.0.0.1," +
                       std::to_string(raw) + "\n" + connector);
    ASSERT_TRUE(server.started()) << "ser2net is installed by scripts/install-deps.sh";
    ASSERT_TRUE(within(10s, [&] { return listens(telnet) && listens(raw); }))
        << file_text(at("ser2net.log"));

    port = telnet;
    {
        testing::CtlChild backup(dir.path(),
                                 {"backup", "--line", line("rfc2217"), "--baud", "4800", "--parity",
                                  "none", "TELNET.DBD"},
                                 environment());
        // The speed the form chose reaches the far port as soon as the line is opened.
        EXPECT_TRUE(within(20s, [&] {
            termios t{};
            return ::tcgetattr(watch, &t) == 0 && ::cfgetospeed(&t) == B4800;
        }));
        EXPECT_TRUE(server.holds(pty)) << "the connection has the device open";
        const CtlRun r = backup.wait();
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
    EXPECT_EQ(data_of(file_text(at("TELNET.DBD"))), data_of(site));
    ASSERT_TRUE(within(20s, [&] { return !server.holds(pty); })) << file_text(at("ser2net.log"));

    port = raw;
    const CtlRun r = ctl({"backup", "--line", line("tcp"), "RAW.DBD"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(data_of(file_text(at("RAW.DBD"))), data_of(site));
    ASSERT_TRUE(within(20s, [&] { return !server.holds(pty); })) << file_text(at("ser2net.log"));

    // The restore brings factory data back over the telnet port, then the site's once more.
    port = telnet;
    const fs::path factory = at("FACTORY.DBD");
    {
        auto fresh = listening({"--baud", "0"});
        ASSERT_GT(port, 0);
        ASSERT_EQ(ctl({"backup", "--line", line("tcp"), factory.filename().string()}).status, 0);
        port = telnet;
    }
    ASSERT_NE(data_of(file_text(factory)), data_of(site));
    const CtlRun restored =
        ctl({"restore", "--yes", "--line", line("rfc2217"), "--parity", "none", factory.string()});
    ASSERT_EQ(restored.status, 0) << restored.err;
    ::close(watch);
    sim.reset();  // the simulator saves its tables as it stops
    EXPECT_EQ(data_of(file_text(at("SAVED.DBD"))), data_of(file_text(factory)));
}

}  // namespace
}  // namespace e7700
