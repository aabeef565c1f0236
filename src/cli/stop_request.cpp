// SPDX-License-Identifier: MIT
#include "cli/stop_request.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>

#include "platform/terminal_restore.h"

namespace e7700::ctl {
namespace {

// A signal handler reaches nothing but objects of static storage: these counters are the
// program's only process-wide state. Lock-free atomics, so that the sessions of several threads
// read them as safely as the handler writes them.
std::atomic<int> g_requests{0};
std::atomic<int> g_lines_held{0};
std::atomic<int> g_notices{0};
std::atomic<bool> g_error_terminal{false};  // standard error is a terminal
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr std::string_view kNotice =
    "e7700ctl: stopping once the PBX is logged out (stop again to end at once)";

// write(2) is the one way out of a signal handler. On a terminal the line is cleared first:
// the echoed ^C and a progress bar stand on it.
void write_notice() {
    if (g_error_terminal) (void)!::write(STDERR_FILENO, "\r\033[K", 4);
    (void)!::write(STDERR_FILENO, kNotice.data(), kNotice.size());
    (void)!::write(STDERR_FILENO, "\n", 1);
    g_notices.fetch_add(1);
}

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void on_stop_signal(int signal_number) {
    // Asked twice, whether or not the first has been taken up yet (a logout waiting on a PBX
    // that has stopped answering has taken it): the default action, the end of the program,
    // without leaving a temporary file behind or a serial line with the tool's settings.
    if (g_requests > 0) {
        undo_on_fatal_end();
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    if (g_requests.fetch_add(1) == 0 && g_lines_held > 0) write_notice();
}

}  // namespace

void install_stop_handlers() {
    g_error_terminal = ::isatty(STDERR_FILENO) == 1;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kStopSignals) ::sigaction(s, &action, nullptr);
}

bool stop_requested() {
    return g_requests > 0;
}

LineHeld::LineHeld() {
    g_lines_held.fetch_add(1);
}

LineHeld::~LineHeld() {
    g_lines_held.fetch_sub(1);
}

std::string_view stop_notice() {
    return kNotice;
}

int stop_notices_written() {
    return g_notices;
}

std::optional<KeyCode> StopKeys::next() {
    const int requests = g_requests.load();
    if (handed_out_ >= requests) return std::nullopt;
    ++handed_out_;
    return KEY_F8;
}

}  // namespace e7700::ctl
