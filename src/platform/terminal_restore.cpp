// SPDX-License-Identifier: MIT
#include "platform/terminal_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/pending_files.h"
#include "platform/serial_restore.h"

namespace e7700 {
namespace {

// A signal handler can reach nothing but static storage; this is the one place that needs it.
struct RestoreState {
    // -1 while there is no terminal to put back.
    int fd = -1;
    termios saved{};
    // A fixed array, because the handler may not allocate memory.
    std::array<char, 256> reset{};
    std::size_t reset_length = 0;
};
RestoreState restore_state;

// Default action "terminate" or "core" (signal(7)); SIGKILL cannot be caught, SIGPIPE and
// SIGXFSZ are ignored instead.
constexpr int kStandardFatal[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

std::vector<int> make_fatal_signals() {
    std::vector<int> all(std::begin(kStandardFatal), std::end(kStandardFatal));
    // SIGRTMIN and SIGRTMAX are run-time values in glibc, so this part cannot join the constant
    // table.
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) all.push_back(sig);
    return all;
}

void restore_and_die(int sig) {
    const RestoreState& s = restore_state;
    if (s.fd >= 0) {
        if (s.reset_length > 0) {
            // write() and tcsetattr() may be called in a signal handler, stdio may not. A failed
            // write is passed over, as the process is ending anyway.
            [[maybe_unused]] auto n = write(s.fd, s.reset.data(), s.reset_length);
        }
        tcsetattr(s.fd, TCSANOW, &s.saved);
    }
    undo_on_fatal_end();
    // With the default action back, the process dies of the same signal and its parent sees the
    // true cause. The signal is blocked while its handler runs, so the raised one strikes when the
    // handler returns.
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

void undo_on_fatal_end() noexcept {
    restore_serial_lines();
    remove_pending_files();
}

std::span<const int> fatal_signals() {
    static const std::vector<int> all = make_fatal_signals();
    return all;
}

void ignore_write_signals() {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

void install_terminal_restore(int tty_fd) {
    // Filled in before the handlers are installed, so that the first signal caught finds the
    // settings saved.
    restore_state.fd = tty_fd;
    tcgetattr(tty_fd, &restore_state.saved);
    struct sigaction action {};
    action.sa_handler = restore_and_die;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : fatal_signals()) sigaction(sig, &action, nullptr);
}

void set_terminal_reset_sequence(const std::string& sequence) {
    // A longer sequence is cut: of 300 bytes the first 256 are kept.
    const std::size_t n = std::min(sequence.size(), restore_state.reset.size());
    std::memcpy(restore_state.reset.data(), sequence.data(), n);
    restore_state.reset_length = n;
}

void remove_terminal_restore() {
    for (int sig : fatal_signals()) signal(sig, SIG_DFL);
    restore_state.fd = -1;
}

}  // namespace e7700
