// SPDX-License-Identifier: MIT
#include "cli/stop_request.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <csignal>

#include "platform/terminal_restore.h"

namespace e7700::ctl {
namespace {

// A signal handler reaches nothing but objects of static storage: these two counters are the
// program's only process-wide state. Lock-free atomics, so that the sessions of several threads
// read them as safely as the handler writes them.
std::atomic<int> g_requests{0};
std::atomic<int> g_keys_handed_out{0};  // the requests some session has been handed an F8 for
static_assert(std::atomic<int>::is_always_lock_free);

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void on_stop_signal(int signal_number) {
    if (g_requests > g_keys_handed_out) {
        // Asked twice: the default action (the end of the program), without leaving a
        // temporary file behind or a serial line with the tool's settings.
        undo_on_fatal_end();
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    g_requests.fetch_add(1);
}

}  // namespace

void install_stop_handlers() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kStopSignals) ::sigaction(s, &action, nullptr);
}

bool stop_requested() {
    return g_requests > 0;
}

std::optional<KeyCode> StopKeys::next() {
    const int requests = g_requests.load();
    if (handed_out_ >= requests) return std::nullopt;
    ++handed_out_;
    int seen = g_keys_handed_out.load();
    while (seen < handed_out_ && !g_keys_handed_out.compare_exchange_weak(seen, handed_out_)) {
    }
    return KEY_F8;
}

}  // namespace e7700::ctl
