// SPDX-License-Identifier: MIT
// The real e7700-pbxsim program, started as a child process: over TCP and over a pty.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "link/packet.h"
#include "support/pseudo_terminal.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kProgram = E7700_BINARY_DIR "/sim/e7700-pbxsim";

// The program as a child, its standard output on a pipe. Only this pid is ever signalled.
class Simulator {
  public:
    // Starts the program at once. When the pipe or the spawn fails, pid_ is -1, first_line comes
    // back empty, and stop and wait_exit give -1, so the test fails on those values.
    explicit Simulator(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so the program's name has to be inserted
        // before this loop; a later insert could move the strings.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        char password[] = "E7700_SIM_PASSWORD=2468";
        char* envp[] = {password, nullptr};
        if (posix_spawn(&pid_, kProgram, &actions, nullptr, argv.data(), envp) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // If the parent kept the write end too, the pipe would never reach its end of file, and
        // first_line would wait out its 10 s when the child dies without printing.
        close(out[1]);
        stdout_ = out[0];
    }
    // Ends the child also when a failed ASSERT leaves the test early. After an earlier stop or
    // wait_exit, pid_ is -1 and nothing is signalled.
    ~Simulator() {
        stop();
        if (stdout_ >= 0) close(stdout_);
    }
    // The first line the program prints.
    std::string first_line() {
        // Reads byte by byte, so output after the line break stays in the pipe. Each byte has 10 s
        // to arrive; on a time-out or an end of file the text so far is returned. The line break
        // itself is left out.
        std::string line;
        char c;
        pollfd p{stdout_, POLLIN, 0};
        while (poll(&p, 1, 10'000) == 1 && read(stdout_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Signals the child to stop and gives its exit status (-1 when a signal ended it).
    int stop() {
        // kill with -1 would signal every process the user may reach, and with 0 the test's own
        // process group; this guard keeps both out.
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        return wait_exit();
    }
    int wait_exit() {
        if (pid_ <= 0) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        // Once waited for, the pid can be given to another process, so it is forgotten here and a
        // second stop does nothing.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

// Blocking reads with a poll budget: a real process answers in real time.
std::string read_until(int fd, const std::string& end, std::chrono::milliseconds budget = 5s) {
    // Gathers everything received, including bytes that came after the end mark in the same read.
    // The whole text is searched each time, so a mark split over two reads is found. When the
    // budget for the whole call runs out or the far end closes, the caller gets what there is.
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    while (got.find(end) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) break;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

void write_all(int fd, const std::string& bytes) {
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// A TCP connection to the port of the program's "listening on HOST:PORT" line; -1 on failure.
int connect_to(const std::string& listening_line) {
    const auto colon = listening_line.rfind(':');
    if (colon == std::string::npos) return -1;
    const int port = std::atoi(listening_line.c_str() + colon + 1);
    if (port <= 0) return -1;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
}

// Logs in with the password given through the environment and enters the binary mode.
void enter_binary_mode(int fd) {
    // An empty line brings the greeting with its prompt. The password and PRG then go out
    // together; reading on to the OK line also takes the mode line before it, so no text is left
    // in front of the first packet. Nothing is checked here: a failed login shows in the caller's
    // next exchange.
    write_all(fd, "\r");
    read_until(fd, "Enter Password\r\n");
    write_all(fd, "2468\rPRG\r");
    read_until(fd, "OK\r\n");
}

// Logs in with the password given through the environment and reads record 0 of table 0x03.
void login_and_read(int fd) {
    write_all(fd, "\r\n");
    EXPECT_NE(read_until(fd, "Enter Password\r\n").find("Welcome To ZR-LM7700"), std::string::npos);
    write_all(fd, "1234\r\n");  // the demo password is not the one set
    // A wrong password brings the greeting again and leaves the connection open for another try.
    EXPECT_NE(read_until(fd, "Enter Password\r\n").find("Welcome"), std::string::npos);
    write_all(fd, "2468\r\n");
    EXPECT_EQ(read_until(fd, "\r\n"), "EIA Mode Start\r\n");
    write_all(fd, "PRG\r\n");
    EXPECT_EQ(read_until(fd, "\r\n"), "OK\r\n");
    const auto request = e7700::packet::record_read_request(0x03, 0, 0, 2);
    write_all(fd, std::string(request.begin(), request.end()));
    // The reply is 07 01 00 02 A1 12 A1 5E: length, type, status 0, two words high byte first, and
    // the low byte of the sum 0x15E. The checksum can serve as the end mark because 0x5E does not
    // occur earlier in this packet; a value that did would end the read too soon.
    const auto reply =
        e7700::packet::accepted_reply(1, std::vector<std::uint8_t>{0x02, 0xA1, 0x12, 0xA1});
    EXPECT_EQ(read_until(fd, std::string(1, static_cast<char>(reply.back()))),
              std::string(reply.begin(), reply.end()));
}

// True when the far end closes the connection within the budget (an end of file, not
// silence); bytes that come first are read and dropped.
bool closed_within(int fd, std::chrono::milliseconds budget) {
    // The deadline is set once, so a peer that keeps sending cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + budget;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) return false;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A close can show as a reset instead of an end of file, for example when the closing side
        // had not read all it was sent.
        if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
        if (n < 0) return false;
    }
}

// Reads record 0 of table 0x03 in the binary mode: the connection still answers.
bool answers_a_read(int fd) {
    const auto request = e7700::packet::record_read_request(0x03, 0, 0, 2);
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
        return false;
    const auto reply =
        e7700::packet::accepted_reply(1, std::vector<std::uint8_t>{0x02, 0xA1, 0x12, 0xA1});
    return read_until(fd, std::string(1, static_cast<char>(reply.back()))) ==
           std::string(reply.begin(), reply.end());
}

TEST(Program, ClosesSilentClientsAndTurnsAwayOnesBeyondTheLimitAtOnce) {
    const fs::path log =
        fs::temp_directory_path() / ("e7700-sim-idle-" + std::to_string(getpid()) + ".log");
    Simulator sim({"--listen", "127.0.0.1:0", "--idle-timeout", "3", "--log", log.string()});
    const std::string listening = sim.first_line();
    const int busy = connect_to(listening);
    ASSERT_GE(busy, 0);
    enter_binary_mode(busy);
    // Taken before the silent clients connect, so the time measured from here is never shorter
    // than their real silence.
    const auto silent_since = std::chrono::steady_clock::now();
    std::vector<int> silent;
    // With the busy line this makes 16 connections, the limit that the trace names at the end.
    for (int i = 1; i < 16; ++i) silent.push_back(connect_to(listening));
    ASSERT_EQ(std::count(silent.begin(), silent.end(), -1), 0);

    const int seventeenth = connect_to(listening);
    ASSERT_GE(seventeenth, 0);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_TRUE(closed_within(seventeenth, 2s)) << "the client beyond the limit hears at once";
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
    close(seventeenth);

    // The busy line keeps talking while the silent ones reach their time-out.
    int closed = 0;
    // One pass waits at most 15 times 100 ms, or 1.5 s, well inside the idle limit of 3 s, so
    // asking once a pass keeps the busy line alive. The 20 s bound the loop if a client is not
    // closed.
    while (closed < 15 && std::chrono::steady_clock::now() - silent_since < 20s) {
        ASSERT_TRUE(answers_a_read(busy));
        for (int& fd : silent) {
            if (fd >= 0 && closed_within(fd, 100ms)) {
                EXPECT_GE(std::chrono::steady_clock::now() - silent_since, 2900ms);
                close(fd);
                fd = -1;
                ++closed;
            }
        }
    }
    EXPECT_EQ(closed, 15);
    EXPECT_TRUE(answers_a_read(busy));
    // The timed-out clients must have given their places back, or this one would be turned away
    // like the seventeenth.
    const int next = connect_to(listening);
    ASSERT_GE(next, 0);
    write_all(next, "\r\n");
    EXPECT_NE(read_until(next, "Enter Password\r\n").find("Welcome"), std::string::npos);
    close(next);
    close(busy);
    EXPECT_EQ(sim.stop(), 0);

    std::ifstream in(log);
    const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(trace.find("too many lines (16): connection closed"), std::string::npos);
    EXPECT_NE(trace.find("idle for 3 s: connection closed"), std::string::npos);
    fs::remove(log);
}

TEST(Program, ServesALoginAndARecordOverTcp) {
    const fs::path save =
        fs::temp_directory_path() / ("e7700-sim-" + std::to_string(getpid()) + ".DBD");
    Simulator sim({"--listen", "127.0.0.1:0", "--save", save.string()});
    const int fd = connect_to(sim.first_line());
    ASSERT_GE(fd, 0);
    login_and_read(fd);
    close(fd);

    EXPECT_EQ(sim.stop(), 0);
    EXPECT_EQ(fs::file_size(save), 51'502u);
    fs::remove(save);
}

TEST(Program, ServesOverAPseudoTerminal) {
    if (!e7700::testing::pseudo_terminals_available())
        GTEST_SKIP() << e7700::testing::kNoPseudoTerminal;
    Simulator sim({"--pty"});
    const std::string line = sim.first_line();
    const auto slash = line.find('/');
    ASSERT_NE(slash, std::string::npos) << line;
    const int fd = open(line.substr(slash).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios t{};
    tcgetattr(fd, &t);
    // Raw mode turns off echo and the translation of line ends, which would alter the bytes of the
    // packets and mix the requests into the replies.
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    login_and_read(fd);
    close(fd);
    EXPECT_EQ(sim.stop(), 0);
}

TEST(Program, ServesOverASerialDevice) {
    // A pseudo-terminal stands in for the cable: the simulator opens its slave as the device.
    if (!e7700::testing::pseudo_terminals_available())
        GTEST_SKIP() << e7700::testing::kNoPseudoTerminal;
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    char name[128];
    ASSERT_EQ(ptsname_r(master, name, sizeof name), 0);
    Simulator sim({"--device", name, "--baud", "9600", "--parity", "even", "--data-bits", "8"});
    EXPECT_EQ(sim.first_line(), std::string("e7700-pbxsim: serving ") + name);
    // The test holds the master side and sets no raw mode. The exact comparisons in login_and_read
    // pass only if the simulator has turned off the echo on its device.
    login_and_read(master);
    EXPECT_EQ(sim.stop(), 0);
    close(master);
}

TEST(Program, LoadsASiteFileAndObeysTheUnits) {
    Simulator sim(
        {"--listen", "127.0.0.1:0", "--load", E7700_FIXTURES "/SAMPLE.DBD", "--units", "master"});
    const int fd = connect_to(sim.first_line());
    ASSERT_GE(fd, 0);
    enter_binary_mode(fd);
    // The sample site's leading digits, and the slave refused as not installed.
    auto request = e7700::packet::record_read_request(0x08, 0, 0, 2);
    write_all(fd, std::string(request.begin(), request.end()));
    // The entries read 0x1100 and 0x1200, where the factory table has 0x11FF and 0x12FF, so this
    // reply shows that the loaded file took effect.
    auto reply =
        e7700::packet::accepted_reply(1, std::vector<std::uint8_t>{0x11, 0x00, 0x12, 0x00});
    EXPECT_EQ(read_until(fd, std::string(1, static_cast<char>(reply.back()))),
              std::string(reply.begin(), reply.end()));
    request = e7700::packet::unit_probe_request(1);
    write_all(fd, std::string(request.begin(), request.end()));
    reply = e7700::packet::refused_reply(8, e7700::packet::kReasonUnitNotInstalled);
    EXPECT_EQ(read_until(fd, std::string(1, static_cast<char>(reply.back()))),
              std::string(reply.begin(), reply.end()));
    close(fd);
    EXPECT_EQ(sim.stop(), 0);
}

TEST(Program, TheTraceStopsAtItsLimitUnderAFlood) {
    const fs::path log =
        fs::temp_directory_path() / ("e7700-sim-" + std::to_string(getpid()) + ".log");
    constexpr std::uintmax_t kLimit = 65'536;
    Simulator sim({"--listen", "127.0.0.1:0", "--log", log.string(), "--log-max",
                   std::to_string(kLimit), "--late-reply", "1:10", "--drip-reply", "2:1"});
    const int fd = connect_to(sim.first_line());
    ASSERT_GE(fd, 0);
    enter_binary_mode(fd);
    // Pipelined requests, then noise: every packet and every refusal is an event of the trace.
    const auto request = e7700::packet::record_read_request(0x03, 0, 0, 100);
    std::string flood;
    // 2000 requests of 8 bytes are 16,000 bytes; the noise adds 200,000. As 7 is odd, i * 7 + 3
    // goes through all 256 byte values before it repeats (3, 10, 17 and so on).
    for (int i = 0; i < 2000; ++i) flood.append(request.begin(), request.end());
    for (int i = 0; i < 200'000; ++i) flood.push_back(static_cast<char>(i * 7 + 3));
    write_all(fd, flood);
    read_until(fd, "never", 1s);
    close(fd);
    EXPECT_EQ(sim.stop(), 0);
    std::ifstream in(log);
    std::string last, text;
    while (std::getline(in, text)) last = text;
    // The size has to end within 1024 bytes of the limit: the upper bound shows that the closing
    // notice is counted in, the lower one that the trace stopped because it was full.
    EXPECT_LE(fs::file_size(log), kLimit);
    EXPECT_GT(fs::file_size(log), kLimit - 1024);
    EXPECT_NE(last.find("trace stopped: size limit reached"), std::string::npos) << last;
    fs::remove(log);
}

TEST(Program, TakesTheCardsFromACardFileAndDropsTheLineAfterSa) {
    Simulator sim({"--listen", "127.0.0.1:0", "--cards", E7700_FIXTURES "/cards_example.json"});
    const int fd = connect_to(sim.first_line());
    ASSERT_GE(fd, 0);
    enter_binary_mode(fd);
    const auto end_binary = e7700::packet::end_binary_mode_request();
    write_all(fd, std::string(end_binary.begin(), end_binary.end()));
    read_until(fd, "\x0B\x00\x0E");  // accepted
    write_all(fd, "DAG\r");
    EXPECT_EQ(read_until(fd, "\r\n"), "DIAG Mode Start\r\n");
    write_all(fd, "A0 5\r");
    EXPECT_EQ(read_until(fd, "\r\n"), "OK 1,0\r\n");  // EXP3 holds an extension card
    write_all(fd, "SA\r");
    // The mark does not occur in the output, so read_until gathers all there is up to the close or
    // its budget, and text after the OK line would fail.
    EXPECT_EQ(read_until(fd, "never"), "OK\r\n");  // then the connection closes
    close(fd);
    EXPECT_EQ(sim.stop(), 0);
}

TEST(Program, RefusesABadCardFile) {
    Simulator sim({"--listen", "127.0.0.1:0", "--cards", E7700_FIXTURES "/SAMPLE.DBD"});
    // Waits without a signal, since the program has to end by itself; stop would send SIGTERM
    // first. A card file it cannot use gives 1, a command line it cannot use gives 2.
    EXPECT_EQ(sim.wait_exit(), 1);
}

TEST(Program, RefusesToStartWithoutAPlaceToServe) {
    Simulator sim({});
    EXPECT_EQ(sim.wait_exit(), 2);
}

struct Finished {
    int status = -1;
    std::string out, err;
};

// The program run to its end, its output and its messages in files of the temporary directory.
Finished run_to_end(std::vector<std::string> args) {
    // The names depend on the pid alone, so two calls in one process may not overlap; both files
    // are removed before the call returns.
    const fs::path base = fs::temp_directory_path() / ("e7700-sim-cli-" + std::to_string(getpid()));
    const fs::path out = base.string() + ".out", err = base.string() + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files need no reader while the child runs; with two pipes read one after the other, a full
    // one could block the child for good.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), kProgram);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char* envp[] = {nullptr};
    pid_t pid = -1;
    Finished f;
    if (posix_spawn(&pid, kProgram, &actions, nullptr, argv.data(), envp) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    const auto text = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    f.out = text(out);
    f.err = text(err);
    fs::remove(out);
    fs::remove(err);
    return f;
}

// A script tells a usage error (2) from --help and --version (0), and every message names the
// program.
TEST(Program, ItsCommandLineExitsZeroForHelpAndVersionAndTwoForAUsageError) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* out;  // what standard output starts with
        const char* err;  // ... and standard error
    } cases[] = {
        {{"--help"}, 0, "e7700-pbxsim: a standing-in", ""},
        {{"--version"}, 0, "e7700-pbxsim ", ""},
        {{"--no-such-option"}, 2, "", "e7700-pbxsim: "},
        {{"--listen", "127.0.0.1:0", "--baud", "fast"}, 2, "", "e7700-pbxsim: "},
        {{"--listen", "127.0.0.1:0", "--baud", "10"}, 2, "", "e7700-pbxsim: "},
        {{"--listen", "[::1]"}, 2, "", "e7700-pbxsim: --listen wants HOST:PORT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const Finished f = run_to_end(c.args);
        EXPECT_EQ(f.status, c.status) << f.err;
        EXPECT_TRUE(f.out.starts_with(c.out)) << f.out;
        EXPECT_TRUE(f.err.starts_with(c.err)) << f.err;
    }
}

TEST(Program, ListensOnAnIpv6AddressInBrackets) {
    Simulator sim({"--listen", "[::1]:0"});
    const std::string line = sim.first_line();
    ASSERT_TRUE(line.starts_with("e7700-pbxsim: listening on [::1]:")) << line;
    // connect_to speaks IPv4 only, hence a socket made here.
    const int fd = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    // The address has colons of its own, so the port starts after the last one: 40123 in
    // "[::1]:40123".
    address.sin6_port =
        htons(static_cast<std::uint16_t>(std::atoi(line.c_str() + line.rfind(':') + 1)));
    address.sin6_addr = in6addr_loopback;
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    write_all(fd, "\r\n");
    EXPECT_NE(read_until(fd, "Enter Password\r\n").find("Welcome To ZR-LM7700"), std::string::npos);
    close(fd);
}

}  // namespace
