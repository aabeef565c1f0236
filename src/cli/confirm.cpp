// SPDX-License-Identifier: MIT
#include "cli/confirm.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/stop_request.h"

namespace e7700::ctl {
namespace {

// Asks a yes-or-no question on the terminal and takes anything but a clear yes as no. confirm
// first makes sure that both ends are terminals, prints the prompt, and has read_answer collect
// one line. That loop waits in slices of this many milliseconds, so a stop request is noticed even
// when nobody types.
constexpr int kStopCheckMs = 200;

// One line of standard input; nothing at its end or on a stop request.
bool read_answer(std::string& answer) {
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&p, 1, kStopCheckMs);
        if (stop_requested()) return false;
        if (ready <= 0) {
            if (ready < 0 && errno != EINTR) return false;
            continue;
        }
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // Only a newline completes an answer: "y" followed by end of input returns false above and
        // counts as no.
        if (c == '\n') return true;
        answer += c;
    }
}

}  // namespace

Confirmation confirm(std::string_view question) {
    if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDERR_FILENO) != 1)
        return Confirmation::no_terminal;
    // A string_view need not end in a NUL, so its length is passed as the precision.
    std::fprintf(stderr, "%.*s [y/N] ", static_cast<int>(question.size()), question.data());
    std::fflush(stderr);
    std::string answer;
    const bool answered = read_answer(answer);
    // No Enter was typed, so the cursor is still on the prompt's line.
    if (!answered) std::fputc('\n', stderr);
    return answered && (answer == "y" || answer == "Y" || answer == "yes" || answer == "YES")
               ? Confirmation::yes
               : Confirmation::no;
}

}  // namespace e7700::ctl
