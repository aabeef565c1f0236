#include "platform/terminal_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace e7700 {
namespace {

// A signal handler can reach nothing but static storage; this is the one place that needs it.
struct RestoreState {
    int fd = -1;
    termios saved{};
    std::array<char, 256> reset{};
    std::size_t reset_length = 0;
};
RestoreState restore_state;

constexpr int handled_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                   SIGBUS,  SIGFPE, SIGILL, SIGABRT};

void restore_and_die(int sig) {
    const RestoreState& s = restore_state;
    if (s.fd >= 0) {
        if (s.reset_length > 0) {
            [[maybe_unused]] auto n = write(s.fd, s.reset.data(), s.reset_length);
        }
        tcsetattr(s.fd, TCSANOW, &s.saved);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

void install_terminal_restore(int tty_fd) {
    restore_state.fd = tty_fd;
    tcgetattr(tty_fd, &restore_state.saved);
    struct sigaction action {};
    action.sa_handler = restore_and_die;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : handled_signals) sigaction(sig, &action, nullptr);
}

void set_terminal_reset_sequence(const std::string& sequence) {
    const std::size_t n = std::min(sequence.size(), restore_state.reset.size());
    std::memcpy(restore_state.reset.data(), sequence.data(), n);
    restore_state.reset_length = n;
}

void remove_terminal_restore() {
    for (int sig : handled_signals) signal(sig, SIG_DFL);
    restore_state.fd = -1;
}

}  // namespace e7700
