// SPDX-License-Identifier: MIT
// The signal table: a child on a pseudo-terminal, raw as the tool leaves it, gets each signal.
// Every signal whose default action ends the process must end it with the terminal back as it
// was and the pending temporary file removed; SIGPIPE and SIGXFSZ must not end it.
#include "platform/terminal_restore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pending_files.h"
#include "platform/serial_device.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

constexpr std::string_view kReset = "\x1b[?1049l";

struct ChildEnd {
    int status = 0;
    termios terminal{};
    std::string output;
};

// The child: raw on the pty, the handlers installed, a pending file, then the signal. It lives
// on only when the signal is ignored.
[[noreturn]] void child(int sig, const std::filesystem::path& pending) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    ignore_write_signals();
    install_terminal_restore(STDOUT_FILENO);
    set_terminal_reset_sequence(std::string(kReset));
    termios raw{};
    tcgetattr(STDOUT_FILENO, &raw);
    cfmakeraw(&raw);
    tcsetattr(STDOUT_FILENO, TCSANOW, &raw);
    std::ofstream(pending) << "half a save";
    static PendingFile file;  // never destroyed: only the handler may remove it
    file = PendingFile(pending);
    raise(sig);
    _exit(0);
}

ChildEnd run_child(int sig, const std::filesystem::path& pending) {
    int master = -1, slave = -1;
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        close(master);
        child(sig, pending);
    }
    ChildEnd end;
    waitpid(pid, &end.status, 0);
    tcgetattr(slave, &end.terminal);  // the parent still holds the slave: its state stays
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[256];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
        end.output.append(buffer, static_cast<std::size_t>(n));
    close(master);
    close(slave);
    return end;
}

TEST(SignalTable, EverySignalThatEndsTheProcessRestoresTheTerminalAndRemovesTheTemporary) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    testing::TempDir dir;
    const int ending[] = {SIGHUP,  SIGINT,    SIGQUIT,  SIGILL,       SIGTRAP, SIGABRT,
                          SIGBUS,  SIGFPE,    SIGUSR1,  SIGSEGV,      SIGUSR2, SIGALRM,
                          SIGTERM, SIGSTKFLT, SIGXCPU,  SIGVTALRM,    SIGPROF, SIGIO,
                          SIGPWR,  SIGSYS,    SIGRTMIN, SIGRTMIN + 5, SIGRTMAX};
    for (int sig : ending) {
        const auto pending = dir / ("PENDING" + std::to_string(sig));
        const ChildEnd end = run_child(sig, pending);
        EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == sig) << strsignal(sig);
        EXPECT_TRUE(end.terminal.c_lflag & ICANON) << strsignal(sig);
        EXPECT_TRUE(end.terminal.c_lflag & ECHO) << strsignal(sig);
        EXPECT_NE(end.output.find(kReset), std::string::npos) << strsignal(sig);
        EXPECT_FALSE(std::filesystem::exists(pending)) << strsignal(sig);
    }
}

TEST(SignalTable, BrokenPipesAndTheFileSizeLimitDoNotEndTheProcess) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    testing::TempDir dir;
    for (int sig : {SIGPIPE, SIGXFSZ}) {
        const ChildEnd end = run_child(sig, dir / "PENDING");
        EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << strsignal(sig);
    }
}

// A serial line the tool holds open when the process ends: a pty as the device, its settings
// read through the master's peer after the child has gone. Each way out is one case.
enum class Ending { signal_term, signal_segv, signal_hup, exit_call };

int end_with_serial_line_open(const std::string& device, Ending ending) {
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        install_terminal_restore(-1);  // as e7700ctl does: no terminal of its own
        VirtualClock clock;
        auto port = make_device_port(clock, device);
        if (port->open({4800, Parity::none, 2, 8}) != OpenResult::ok) _exit(9);
        switch (ending) {
            case Ending::signal_term:
                raise(SIGTERM);
                break;
            case Ending::signal_segv:
                raise(SIGSEGV);
                break;
            case Ending::signal_hup:
                raise(SIGHUP);
                break;
            case Ending::exit_call:
                std::exit(4);  // no destructor of the port runs
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(SignalTable, ASerialLineOpenAtTheEndGetsItsSettingsBack) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    struct Case {
        Ending ending;
        int signal;  // 0: exit code 4
    };
    const Case cases[] = {{Ending::signal_term, SIGTERM},
                          {Ending::signal_segv, SIGSEGV},
                          {Ending::signal_hup, SIGHUP},
                          {Ending::exit_call, 0}};
    for (const Case& c : cases) {
        int master = -1, slave = -1;
        char name[128];
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        const termios before = [&] {
            termios t{};
            tcgetattr(slave, &t);
            return t;
        }();
        const int status = end_with_serial_line_open(name, c.ending);
        if (c.signal != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << status;
        termios after{};
        tcgetattr(slave, &after);
        EXPECT_EQ(after.c_lflag, before.c_lflag) << c.signal;
        EXPECT_EQ(after.c_cflag, before.c_cflag) << c.signal;
        EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before)) << c.signal;
        close(master);
        close(slave);
    }
}

TEST(PendingFiles, RemovedUnlessKept) {
    testing::TempDir dir;
    const auto dropped = dir / "DROPPED", kept = dir / "KEPT";
    std::ofstream(dropped) << "x";
    std::ofstream(kept) << "x";
    {
        PendingFile a(dropped);
        PendingFile b(kept);
        b.keep();
        PendingFile moved = std::move(a);  // the move takes the charge along
    }
    EXPECT_FALSE(std::filesystem::exists(dropped));
    EXPECT_TRUE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace e7700
