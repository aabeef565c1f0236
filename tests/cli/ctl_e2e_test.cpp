// SPDX-License-Identifier: MIT
// The built e7700ctl against the built e7700-pbxsim over TCP, as a technician's script runs
// them: a backup and a restore through the simulator's tables, each way a connection or a
// transfer fails with its exit status and the old backup untouched, the password file's
// permissions, a restore that is not confirmed.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/checked_data.h"
#include "cli/ctl_process.h"
#include "cli/e2e_support.h"
#include "files/database_file.h"
#include "sim/simulator_process.h"
#include "support/file_modes.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

namespace fs = std::filesystem;
using sim::SimulatorProcess;
using testing::closed_port;
using testing::CtlRun;
using testing::data_of;
using testing::file_text;
using testing::logged;
using testing::run_ctl;
using testing::tcp_line;

// The simulator is started with this password and ctl() hands it over by default, so a test names
// another only to have the login fail.
constexpr std::string_view kPassword = "2468";
const fs::path kFixtures = E7700_FIXTURES;

// Another terminal: a TCP client of the simulator that logs in and stays.
class LoggedInClient {
  public:
    // A step that fails leaves logged_in_ false, and the test has to ask for it before it relies
    // on the login. After a success the socket stays open, which keeps this terminal logged in
    // until the object is destroyed.
    explicit LoggedInClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        // The empty line brings up the password prompt, and the && sends the password only once
        // the prompt has come.
        logged_in_ =
            say("\r\n", "Enter Password") && say(std::string(kPassword) + "\r\n", "EIA Mode Start");
    }
    ~LoggedInClient() { ::close(fd_); }
    bool logged_in() const { return logged_in_; }

  private:
    // Sends the text and reads until the answer holds `expected`.
    bool say(const std::string& text, const std::string& expected) {
        // A write that takes only part of the text counts as a failure; the rest is not sent
        // later.
        if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return false;
        std::string answer;
        char buffer[256];
        // Each read waits at most 5 seconds, so a simulator that says nothing makes the login fail
        // and does not hang the test.
        timeval timeout{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // TCP may split the expected words over two reads, so the search goes through all that has
        // come since the text was sent, not just the last piece.
        while (answer.find(expected) == std::string::npos) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            // Zero means that the simulator closed the connection; a negative result is an error
            // or the time-out above.
            if (n <= 0) return false;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    int fd_;
    bool logged_in_ = false;
};

// A test calls start() first, keeps the simulator it returns, and then runs e7700ctl on
// tcp_line(port). The simulator lives as long as the returned pointer, so letting that go, by
// scope or by reset(), ends it. The files of both programs lie in `dir`.
class CtlAgainstSimulator : public ::testing::Test {
  protected:
    std::unique_ptr<SimulatorProcess> start(std::vector<std::string> options) {
        // Port 0 lets the system choose a free port, so no fixed number can clash with another
        // program. The choice is read back below.
        options.insert(options.begin(), {"--listen", "127.0.0.1:0"});
        auto sim = std::make_unique<SimulatorProcess>(testing::kSimulator, options,
                                                      std::string(kPassword));
        // Each start replaces the port, so the runs that follow reach the simulator started last.
        // It is 0 before the first start, which is why tests assert that it is above 0.
        port = sim->port();
        return sim;
    }
    // The password travels in the environment and not among the arguments. A test that wants it
    // taken from elsewhere calls run_ctl directly.
    CtlRun ctl(std::vector<std::string> arguments, std::string_view password = kPassword) {
        return run_ctl(dir.path(), std::move(arguments),
                       {"E7700_PASSWORD=" + std::string(password)});
    }
    fs::path at(const std::string& name) const { return dir.path() / name; }
    void copy_fixture(const std::string& name) {
        fs::copy_file(kFixtures / name, at(name), fs::copy_options::overwrite_existing);
    }

    testing::TempDir dir;
    int port = 0;
};

// The data goes from the fixture into one simulator, by a backup into SITE.DBD, by a restore into
// a second simulator, and out again into SPARE.DBD as that one stops. Equal data at the end means
// that nothing was lost on either way.
TEST_F(CtlAgainstSimulator, BackupThenRestoreRoundTripIsByteIdenticalInTheSimulatorsTables) {
    testing::ScopedUmask mask(022);
    const std::string sample = file_text(kFixtures / "SAMPLE.DBD");
    {
        auto site = start({"--load", (kFixtures / "SAMPLE.DBD").string()});
        ASSERT_GT(port, 0);
        const CtlRun r =
            ctl({"backup", "--line", tcp_line(port), "SITE.DBD", "--comment", "NIGHTLY"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const std::string backup = file_text(at("SITE.DBD"));
    // Asserted first, so that the parts taken out of the file below are really there.
    ASSERT_EQ(backup.size(), kDatabaseFileBytes);
    EXPECT_EQ(testing::permissions_of(at("SITE.DBD")), 0600) << "it holds the password";
    // The comment is filled up with spaces: the 7 letters of NIGHTLY and 23 spaces make 30
    // characters.
    EXPECT_EQ(backup.substr(0, kDatabaseCommentLength), "NIGHTLY" + std::string(23, ' '));
    // Only the data is compared, because the comment at the head was given by this backup.
    EXPECT_EQ(data_of(backup), data_of(sample));

    {
        auto spare = start({"--save", at("SPARE.DBD").string()});
        ASSERT_GT(port, 0);
        ASSERT_EQ(ctl({"backup", "--line", tcp_line(port), "FACTORY.DBD"}).status, 0);
        // The spare must start out different from the sample. If it were the same, the last
        // comparison would hold even for a restore that wrote nothing.
        ASSERT_NE(data_of(file_text(at("FACTORY.DBD"))), data_of(sample));
        const CtlRun r = ctl({"restore", "--yes", "--line", tcp_line(port), "SITE.DBD"});
        ASSERT_EQ(r.status, 0) << r.err;
    }  // the simulator saves its tables as it stops
    EXPECT_EQ(data_of(file_text(at("SPARE.DBD"))), data_of(sample));
}

TEST_F(CtlAgainstSimulator, RestoreWarnsOfWhatTheScreensRefuseAndStrictWritesNothing) {
    // The image holds a number used twice, 113 on jacks 05-1 and 13-1 in the warning below. It is
    // saved as an ordinary database file, so the restore has to find the clash by itself.
    ASSERT_EQ(save_database_file(*testing::duplicate_number_image(), at("DUP.DBD"), "DUP"),
              SaveResult::saved);
    auto sim = start({});
    ASSERT_GT(port, 0);
    // What the simulator holds before the strict run is known only by reading it out, so this
    // backup is what the one after it is compared with.
    ASSERT_EQ(ctl({"backup", "--line", tcp_line(port), "BEFORE.DBD"}).status, 0);
    const std::string warning =
        "e7700ctl: warning: DUP.DBD: Station Setting 1, jack 05-1, EXT: Input error: clashes with "
        "113 of jack 13-1\n";

    // With --strict the clash stops the restore with 13, and the error output still carries the
    // full warning besides the count of pages.
    const CtlRun strict =
        ctl({"restore", "--yes", "--strict", "--line", tcp_line(port), "DUP.DBD"});
    EXPECT_EQ(strict.status, 13) << strict.err;
    EXPECT_NE(strict.err.find(warning), std::string::npos) << strict.err;
    EXPECT_NE(strict.err.find("DUP.DBD: not restored: 6 pages do not pass"), std::string::npos)
        << strict.err;
    ASSERT_EQ(ctl({"backup", "--line", tcp_line(port), "AFTER.DBD"}).status, 0);
    // A second backup that equals the first shows that the strict run changed nothing in the
    // tables.
    EXPECT_EQ(data_of(file_text(at("AFTER.DBD"))), data_of(file_text(at("BEFORE.DBD"))));

    // The same file without --strict gets the same warning, yet is written and ends with 0. The
    // strict run therefore has to come first, while the tables still hold their old data.
    const CtlRun warned = ctl({"restore", "--yes", "--line", tcp_line(port), "DUP.DBD"});
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_NE(warned.err.find(warning), std::string::npos) << warned.err;
    ASSERT_EQ(ctl({"backup", "--line", tcp_line(port), "AFTER.DBD"}).status, 0);
    EXPECT_EQ(data_of(file_text(at("AFTER.DBD"))), data_of(file_text(at("DUP.DBD"))));
}

// "Unit not installed" for a table of the whole system leaves it unwritten, so the restore
// fails; for the half of a unit the PBX lacks, the restore passes over that half and succeeds.
TEST_F(CtlAgainstSimulator, RestoreFailsOnAWholeTableRefusedAsOfAnAbsentUnit) {
    copy_fixture("SAMPLE.DBD");
    {
        // This simulator refuses one table, and the inner block ends it before the next one is
        // started with other options.
        auto sim = start({"--refuse-table", "0x28:3"});
        ASSERT_GT(port, 0);
        const CtlRun r = ctl({"restore", "--yes", "--line", tcp_line(port), "SAMPLE.DBD"});
        EXPECT_EQ(r.status, 7) << r.err;
        EXPECT_NE(r.err.find("writing the system data failed"), std::string::npos) << r.err;
    }
    auto sim = start({"--units", "master"});
    ASSERT_GT(port, 0);
    const CtlRun r = ctl({"restore", "--yes", "--line", tcp_line(port), "SAMPLE.DBD"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// `simulator` holds the options that bring the failure about, and `message` is a part of the error
// output, not all of it.
struct FailureCase {
    const char* name;
    std::vector<std::string> simulator;
    std::string_view password;
    int status;
    const char* message;
};

TEST_F(CtlAgainstSimulator, EachFailureHasItsExitStatusAndLeavesTheOldBackupAsItWas) {
    const std::vector<FailureCase> cases = {
        {"wrong password", {}, "9999", 5, "wrong password"},
        {"line dropped mid-read",
         {"--close-after", "40"},
         kPassword,
         7,
         "Communication line disconnected"},
    };
    // The sample plays the part of yesterday's backup: each case writes to this same name, so a
    // failed run that touched its target would show.
    copy_fixture("SAMPLE.DBD");
    const std::string old_backup = file_text(at("SAMPLE.DBD"));
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulator for each case, so that a dropped line or a failed login does not carry
        // over into the next one.
        auto sim = start(c.simulator);
        ASSERT_GT(port, 0);
        const CtlRun r = ctl({"backup", "--line", tcp_line(port), "SAMPLE.DBD"}, c.password);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(file_text(at("SAMPLE.DBD")), old_backup);
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"SAMPLE.DBD"}) << "no temporary file is left";
}

TEST_F(CtlAgainstSimulator, CtrlCStopsABackupBetweenBlocksAndLogsOut) {
    copy_fixture("SAMPLE.DBD");
    const std::string old_backup = file_text(at("SAMPLE.DBD"));
    // Slow replies keep the read going while the signal comes.
    auto sim = start({"--reply-delay", "50", "--log", at("sim.log").string()});
    // Started without waiting for its end, so that the test can send a signal while the transfer
    // runs. It gets the same password setting as ctl() would give it.
    testing::CtlChild backup(dir.path(), {"backup", "--line", tcp_line(port), "SAMPLE.DBD"},
                             {"E7700_PASSWORD=" + std::string(kPassword)});
    // The signal is sent only after the log shows a record read; sent earlier, it might come
    // before the login and test something else.
    ASSERT_TRUE(logged(at("sim.log"), "record read"));
    backup.signal(SIGINT);
    const CtlRun r = backup.wait();
    // 130 is the shell's number for an interrupt, 128 plus SIGINT's 2. Here the program ends by
    // itself with that status, having logged out first.
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
    EXPECT_EQ(file_text(at("SAMPLE.DBD")), old_backup);
    EXPECT_TRUE(logged(at("sim.log"), "\"text\":\"BYE\"")) << "logged out";
}

// A PBX that stops answering keeps a stopped backup in its reply's time-outs and then in the
// logout's, over a minute: the first stop says at once what it waits for, and a second, once
// the first has been taken up, ends the program at once, the old backup kept.
TEST_F(CtlAgainstSimulator, AStopSaysItLogsOutFirstAndASecondEndsTheWaitOnAMutePbx) {
    copy_fixture("SAMPLE.DBD");
    const std::string old_backup = file_text(at("SAMPLE.DBD"));
    auto sim = start({"--stall-after", "40", "--log", at("sim.log").string()});
    testing::CtlChild backup(dir.path(), {"backup", "--line", tcp_line(port), "SAMPLE.DBD"},
                             {"E7700_PASSWORD=" + std::string(kPassword)});
    // The PBX has to be mute before the first signal comes, or the logout would be answered and
    // leave nothing to wait for.
    ASSERT_TRUE(logged(at("sim.log"), "stalled: no reply"));
    backup.signal(SIGINT);
    // The error output is read from its file while the program still runs, because the message has
    // to come before the wait and not after it.
    ASSERT_TRUE(logged(at(".ctl-stderr"),
                       "e7700ctl: stopping once the PBX is logged out (stop again to end at "
                       "once)\n"));
    // Taken up once the reply's tries are over; the logout then waits on the mute PBX.
    bool taken = false;
    // Looks every 10 ms, up to 6000 times, so for about a minute at least. It gives up early if
    // the program has ended, since nothing more would be written then.
    for (int i = 0; i < 6000 && !taken && !backup.finished(); ++i) {
        taken = file_text(at(".ctl-stderr")).find("interrupted") != std::string::npos;
        if (!taken) ::usleep(10'000);
    }
    ASSERT_TRUE(taken);
    // If the program had ended already, the second signal would have nothing to stop and the check
    // below would prove nothing.
    ASSERT_FALSE(backup.finished()) << "still logging out";
    backup.signal(SIGINT);
    const CtlRun r = backup.wait();
    // A status of -1 stands for an end by the signal itself. The program does not reach the exit
    // with 130 that a single stop gives.
    EXPECT_EQ(r.status, -1) << "ended by the signal, not after the logout: " << r.err;
    EXPECT_EQ(file_text(at("SAMPLE.DBD")), old_backup);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"SAMPLE.DBD", "sim.log"})) << "no temporary file";
}

// The lines of a trace that hold `text`.
std::vector<std::string> trace_lines(const fs::path& log, const std::string& text) {
    // The file is read anew on each call, so the function can be asked again and again about a log
    // that is still growing.
    std::vector<std::string> found;
    std::istringstream in(file_text(log));
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

// The interrupt is aimed at two packets that follow each other directly. Where they stand is first
// learnt from an undisturbed backup, and the simulator is then told to answer that one packet
// late, which leaves time for the signal.
TEST_F(CtlAgainstSimulator, AnInterruptNearTheEndStillEnds130AndKeepsOnlyAFileInPlace) {
    copy_fixture("SAMPLE.DBD");
    const std::string old_backup = file_text(at("SAMPLE.DBD"));
    // A first backup's trace tells which packets are the whole read's last one and the end of
    // the binary mode that follows it.
    const std::string received = "\"dir\":\"rx\",\"kind\":\"packet\"";
    std::size_t last_read = 0, end_of_binary = 0;
    {
        auto sim = start({"--log", at("first.log").string()});
        ASSERT_EQ(ctl({"backup", "--line", tcp_line(port), "FIRST.DBD"}).status, 0);
        const auto packets = trace_lines(at("first.log"), received);
        // Packets are counted from 1, so the entry at index 0 is packet 1 and a count of 0 means
        // that none was found. Later matches replace earlier ones, which leaves the last read in
        // last_read.
        for (std::size_t i = 0; i < packets.size(); ++i) {
            if (packets[i].find("record read") != std::string::npos) last_read = i + 1;
            if (packets[i].find("end binary mode") != std::string::npos) end_of_binary = i + 1;
        }
        // These two checks guard the aim: the read must be a long one, and the end of binary mode
        // must be the very next packet. Otherwise the cases below would hold back the wrong reply.
        ASSERT_GT(last_read, 100u);
        ASSERT_EQ(end_of_binary, last_read + 1);
    }
    // Kept in memory because the file itself is removed. The check at the end of each case allows
    // nothing but SAMPLE.DBD in the directory.
    const std::string factory = file_text(at("FIRST.DBD"));
    fs::remove(at("FIRST.DBD"));
    fs::remove(at("first.log"));

    // `kept` is a reference to a string of this test, so the strings have to outlive the cases, as
    // old_backup and factory do.
    struct Case {
        const char* name;
        std::size_t late_packet;  // its reply held back while the signal comes
        const std::string& kept;  // SAMPLE.DBD's data afterwards
    };
    // In the last block the new file is not in place yet, so the old data must remain. During the
    // logout it is in place and must stay, although the run still ends with 130.
    const Case cases[] = {
        {"during the last block", last_read, old_backup},
        {"during the logout, the file in place", end_of_binary, factory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copy_fixture("SAMPLE.DBD");
        auto sim = start({"--late-reply", std::to_string(c.late_packet) + ":1500", "--log",
                          at("sim.log").string()});
        testing::CtlChild backup(dir.path(), {"backup", "--line", tcp_line(port), "SAMPLE.DBD"},
                                 {"E7700_PASSWORD=" + std::string(kPassword)});
        // Waits until the simulator has logged as many received packets as the number of the late
        // one. The request is then in and its reply held back. The wait ends after 2000 looks 5 ms
        // apart, about 10 seconds.
        bool asked = false;
        for (int i = 0; i < 2000 && !asked; ++i) {
            std::size_t packets =
                trace_lines(at("sim.log"), "\"dir\":\"rx\",\"kind\":\"packet\"").size();
            asked = packets >= c.late_packet;
            if (!asked) ::usleep(5'000);
        }
        ASSERT_TRUE(asked);
        backup.signal(SIGINT);
        const CtlRun r = backup.wait();
        EXPECT_EQ(r.status, 130) << r.err;
        EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
        EXPECT_EQ(data_of(file_text(at("SAMPLE.DBD"))), data_of(c.kept));
        EXPECT_TRUE(logged(at("sim.log"), "\"text\":\"BYE\"")) << "logged out";
        // The simulator is stopped before its log is removed and the directory listed, so that it
        // cannot add to either.
        sim.reset();
        fs::remove(at("sim.log"));
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            left.push_back(entry.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{"SAMPLE.DBD"}) << "no temporary file is left";
    }
}

TEST_F(CtlAgainstSimulator, ABackupThroughAModemDialsTheNumber) {
    // Each pair holds the simulator's option and the words the modem answers with, which e7700ctl
    // has to repeat in its message.
    for (const auto& [result, said] :
         {std::pair{"busy", "BUSY"}, std::pair{"no-answer", "NO ANSWER"}}) {
        auto modem = start({"--modem", "--dial-result", result, "--connect-delay", "0"});
        const CtlRun r =
            ctl({"backup", "--line", tcp_line(port), "--modem", "--dial", "5551234", "SITE.DBD"});
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_NE(r.err.find("(MODEM Connecting error): the modem answered " + std::string(said)),
                  std::string::npos)
            << r.err;
    }
    auto sim = start({"--modem", "--connect-delay", "0", "--log", at("sim.log").string()});
    // The P in the number is a pause, which a modem command writes as a comma: 9P5551234 must
    // reach the modem as ATDT9,5551234.
    const CtlRun r =
        ctl({"backup", "--line", tcp_line(port), "--modem", "--dial", "9P5551234", "SITE.DBD"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(at("SITE.DBD")), kDatabaseFileBytes);
    EXPECT_NE(file_text(at("sim.log")).find("ATDT9,5551234"), std::string::npos);
}

// A listener whose one place in its queue is taken: a further connect is never answered.
class FullListener {
  public:
    // The order counts: bind with port 0 takes a free port, getsockname writes that port into the
    // same address, and the second socket then connects to it. Nothing here calls accept, so that
    // connection keeps its place in the queue. SOCK_CLOEXEC keeps both sockets out of the programs
    // the test starts.
    FullListener() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 0);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        ::connect(taker_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~FullListener() {
        ::close(taker_);
        ::close(fd_);
    }
    int port() const { return port_; }

  private:
    int fd_;
    // Held open as long as the object lives, since closing it could free the place. Its
    // initializer runs before the body of the constructor, which already connects it.
    int taker_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port_ = 0;
};

// A pseudo-terminal that this process holds open and locked, as another program would.
class HeldTerminal {
  public:
    // If no terminal can be opened, the path stays empty, and the test asserts that it is not. The
    // lock is taken on the slave side, the device whose path is given out.
    HeldTerminal() {
        char name[128];
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        path_ = name;
        ::flock(slave_, LOCK_EX);
    }
    ~HeldTerminal() {
        ::close(slave_);
        ::close(master_);
    }
    const std::string& path() const { return path_; }

  private:
    int master_ = -1, slave_ = -1;
    std::string path_;
};

TEST_F(CtlAgainstSimulator, ALineThatCannotBeOpenedIsToldWithTheSystemsReason) {
    // Both objects must live until the last case has run: one keeps the queue full, the other
    // keeps the terminal locked.
    FullListener full;
    HeldTerminal held;
    ASSERT_FALSE(held.path().empty());
    // The second entry of `line` must be the address, because the expected message is built from
    // it. The PID in the last case is that of this test, which holds the lock.
    const struct {
        const char* name;
        std::vector<std::string> line;
        std::string reason;
    } cases[] = {
        {"refused", {"--line", tcp_line(closed_port())}, std::strerror(ECONNREFUSED)},
        {"timed out",
         {"--line", tcp_line(full.port()), "--connect-timeout", "0.2"},
         "timed out after 0.2 s"},
        {"no device", {"--line", at("ttyNONE").string()}, std::strerror(ENOENT)},
        {"in use", {"--line", held.path()}, "in use by PID " + std::to_string(::getpid())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"backup"};
        arguments.insert(arguments.end(), c.line.begin(), c.line.end());
        arguments.push_back("SITE.DBD");
        const CtlRun r = ctl(arguments);
        EXPECT_EQ(r.status, 3) << r.err;
        // The line end after the reason is part of the search, so nothing may follow the reason in
        // the message.
        EXPECT_NE(r.err.find("cannot open the line on " + c.line[1] +
                             " (Communication port initialize error): " + c.reason + "\n"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(at("SITE.DBD")));
    }
}

TEST_F(CtlAgainstSimulator, AnotherTerminalLoggedInIsToldApart) {
    auto sim = start({});
    // Declared after the simulator and so destroyed before it, which keeps this login in place for
    // the whole of the backup.
    LoggedInClient other(port);
    ASSERT_TRUE(other.logged_in());
    const CtlRun r = ctl({"backup", "--line", tcp_line(port), "SITE.DBD"});
    EXPECT_EQ(r.status, 6) << r.err;
    EXPECT_FALSE(fs::exists(at("SITE.DBD")));
}

TEST_F(CtlAgainstSimulator, AnUnwritableTargetIsRefusedBeforeTheLineIsOpened) {
    // Nothing listens on the line: had it been opened first, the status would say so (3).
    const CtlRun r = ctl({"backup", "--line", tcp_line(closed_port()), "no/such/dir/SITE.DBD"});
    EXPECT_EQ(r.status, 8) << r.err;
}

TEST_F(CtlAgainstSimulator, APasswordFileOthersMayReadIsRefused) {
    auto sim = start({});
    std::ofstream(at("pw")) << kPassword << "\n";
    // The mode is set outright to 0640, whatever the umask gave the new file.
    fs::permissions(at("pw"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::vector<std::string> backup = {"backup",          "--line", tcp_line(port),
                                             "--password-file", "pw",     "SITE.DBD"};
    // Called without ctl(), which would put the password into the environment; here it can come
    // from the file alone.
    const CtlRun refused = run_ctl(dir.path(), backup);
    EXPECT_EQ(refused.status, 11) << refused.err;
    EXPECT_NE(refused.err.find("may be read by other users"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(at("SITE.DBD")));

    // Only the mode changes, to 0600, and the same command now succeeds, so the group's right to
    // read was the reason for the refusal.
    fs::permissions(at("pw"), fs::perms::owner_read | fs::perms::owner_write);
    const CtlRun accepted = run_ctl(dir.path(), backup);
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_EQ(fs::file_size(at("SITE.DBD")), kDatabaseFileBytes);
}

// The guard against overwriting a PBX, answered on a terminal: y writes the file into the PBX;
// n and the end of input write nothing and say so.
TEST_F(CtlAgainstSimulator, RestoreAsksOnTheTerminalAndWritesOnlyOnYes) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    const struct {
        const char* name;
        std::string_view answer;  // typed at the question
        int status;
        bool written;
    } cases[] = {
        {"y", "y\n", 0, true},
        {"n", "n\n", 10, false},
        {"end of input", "\x04", 10, false},  // Ctrl+D on an empty line
    };
    copy_fixture("SAMPLE.DBD");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log of the case before must be gone, since the last check looks for packets and
        // those of the "y" case would count for the next one.
        fs::remove(at("sim.log"));
        auto sim = start({"--log", at("sim.log").string()});
        int master = -1, slave = -1;
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        // The child gets the slave side as its terminal. The test closes its own copy right after,
        // so that once the child is gone a read on the master side ends and does not wait for
        // more.
        testing::CtlChild child(dir.path(), {"restore", "--line", tcp_line(port), "SAMPLE.DBD"},
                                {"E7700_PASSWORD=" + std::string(kPassword)}, std::nullopt, slave);
        ::close(slave);
        std::string shown;
        // Reads the terminal until the text appears, for at most 20 seconds, waking every 100 ms
        // to look at the clock. What was read stays in `shown`, so a later call also searches what
        // an earlier one has read.
        const auto read_until = [&](std::string_view text) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (shown.find(text) == std::string::npos &&
                   std::chrono::steady_clock::now() < deadline) {
                pollfd p{master, POLLIN, 0};
                if (::poll(&p, 1, 100) <= 0) continue;
                char buffer[256];
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n <= 0) break;  // the child has closed the terminal
                shown.append(buffer, static_cast<std::size_t>(n));
            }
            return shown.find(text) != std::string::npos;
        };
        // The answer is typed only after the question is there, as a person would do it.
        ASSERT_TRUE(read_until("[y/N] ")) << shown;
        EXPECT_NE(shown.find("Write SAMPLE.DBD"), std::string::npos) << shown;
        EXPECT_NE(shown.find("into the PBX on " + tcp_line(port)), std::string::npos) << shown;
        ASSERT_EQ(::write(master, c.answer.data(), c.answer.size()),
                  static_cast<ssize_t>(c.answer.size()));
        // The refusal is read from the terminal while the child may still be writing, before the
        // test waits for its end and closes the master side.
        if (!c.written) {
            EXPECT_TRUE(read_until("not restored")) << shown;
        }
        const CtlRun r = child.wait();
        ::close(master);
        EXPECT_EQ(r.status, c.status) << shown;
        sim.reset();  // the simulator has written its log
        // The log tells what really reached the PBX: it has packets after a yes and none after a
        // refusal, whatever the program printed.
        const bool sent = file_text(at("sim.log")).find("packet") != std::string::npos;
        EXPECT_EQ(sent, c.written) << shown;
    }
}

TEST_F(CtlAgainstSimulator, RestoreWithoutATerminalNeedsYes) {
    auto sim = start({"--log", at("sim.log").string()});
    copy_fixture("SAMPLE.DBD");
    // The run has no terminal to ask on, so it ends with 10, the status of an answer of no, and
    // its message names the option that would let it go ahead.
    const CtlRun r = ctl({"restore", "--line", tcp_line(port), "SAMPLE.DBD"});
    EXPECT_EQ(r.status, 10) << r.err;
    EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
    EXPECT_EQ(file_text(at("sim.log")).find("packet"), std::string::npos) << "nothing was sent";
}

}  // namespace
}  // namespace e7700
