// SPDX-License-Identifier: MIT
// Terminal figures of the real program and backend on a pseudo-terminal:
//  - time from start to the first painted frame,
//  - CPU used while the tool waits 10 s for a key,
//  - bytes sent to the terminal for one error message (and for taking it away again).
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/messages.h"
#include "platform/ncurses_terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads what the terminal received until `text` appears or the time is up.
bool read_until(int fd, const std::string& text, std::chrono::milliseconds budget,
                std::string& seen) {
    // The deadline is set once, so the budget covers the whole wait, however many pieces the
    // output comes in.
    const auto end = Clock::now() + budget;
    // All the text gathered so far is searched each time, so a match split between two reads is
    // still found.
    while (seen.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline check above decides
        // whether to give up.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // On Linux, reading the master fails once the last open slave end is closed, so a program
        // that exits early ends the wait here.
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Throws away what the terminal received and returns how many bytes it was. Output counts as
// finished after 50 ms of silence, so a call on a quiet, open terminal takes about that long.
std::size_t drain(int fd) {
    std::size_t total = 0;
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 50) > 0) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
    }
    return total;
}

// Adds user and system time, fields 14 and 15 of the process's stat line, both in clock ticks: 3 +
// 2 ticks at 100 per second give 0.05 s. Fields are split at white space, so the numbering relies
// on a command name (field 2) without spaces.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 1; in >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) {
            stime = std::atol(field.c_str());
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void program_figures() {
    winsize size{25, 80, 0, 0};
    int master = -1;
    // Taken before the fork, so the figure includes creating the process and loading the program.
    const auto start = Clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(E7700_PROGRAM, E7700_PROGRAM, static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves without flushing the stdio buffers copied
        // from the parent, which would print its text twice.
        _exit(127);
    }
    std::string seen;
    if (!read_until(master, "Select the number", std::chrono::seconds(5), seen)) {
        std::printf("the program did not paint its frame\n");
        kill(pid, SIGTERM);
        return;
    }
    const double first_frame_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("start to first painted frame: %.1f ms (goal < 30 ms)\n", first_frame_ms);

    // Lets the rest of the first frame arrive before the CPU time is read, so that painting it is
    // not charged to the idle wait.
    drain(master);
    const double cpu_before = cpu_seconds(pid);
    // The loop keeps emptying the terminal, since a full pseudo-terminal buffer would block a
    // program that writes to it.
    const auto idle_start = Clock::now();
    while (Clock::now() - idle_start < std::chrono::seconds(10)) drain(master);
    const double cpu_used = cpu_seconds(pid) - cpu_before;
    // Seconds of CPU over 10 s, times 100 for per cent, come to a factor of 10: 0.05 s is 0.50 %.
    std::printf("CPU while waiting 10 s for a key: %.3f s = %.2f %% of one core (goal < 1 %%)\n",
                cpu_used, cpu_used * 10.0);

    const std::string quit = "6\r";  // main-menu item 6
    [[maybe_unused]] auto n = write(master, quit.data(), quit.size());
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
}

// Holds both ends of the pseudo-terminal in this process: the backend draws on the slave, and
// draining the master after each step gives that step's bytes.
void error_message_figures() {
    int master = -1, slave = -1;
    winsize size{25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return;
    // Keeps a TERM that is already set, unlike the child above, so these byte counts can depend on
    // the caller's terminal type.
    setenv("TERM", "xterm-256color", 0);
    e7700::VirtualClock clock;  // the error's three seconds cost no time here
    std::string error;
    auto terminal = e7700::NcursesTerminal::open(clock, slave, slave, error);
    if (!terminal) {
        std::printf("no terminal: %s\n", error.c_str());
        return;
    }
    e7700::Console console(*terminal, clock);
    e7700::Screen& s = console.screen;
    s.put_text("Main Menu", e7700::attr::normal, 1, 1);
    s.draw_header();
    e7700::show_link_state(console, e7700::LinkState::off_line);
    s.put_text("Enter the number, and hit ENTER key", e7700::attr::normal, 1, 24);
    s.draw_key_strip({"", "", "", "HELP", "", "", "", ""});
    console.present();
    // Must be emptied before the error is shown, or the first frame would be counted with the
    // message.
    const std::size_t full_frame = drain(master);
    e7700::show_error(console, e7700::ErrorCode::input_error);
    const std::size_t error_bytes = drain(master);
    console.present();
    const std::size_t restore_bytes = drain(master);
    // Shut down while the slave is still open; what this sends is drained and left out of the
    // figures.
    terminal->shutdown();
    drain(master);
    std::printf("bytes for the whole first frame: %zu\n", full_frame);
    std::printf("bytes for one show_error (\"Input error\" on row 24, with the BEL): %zu\n",
                error_bytes);
    std::printf("bytes for putting row 24 back afterwards: %zu\n", restore_bytes);
    close(master);
    close(slave);
}

}  // namespace

int main() {
    program_figures();
    error_message_figures();
    return 0;
}
