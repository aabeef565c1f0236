// SPDX-License-Identifier: MIT
#include "support/tmux_session.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/pseudo_terminal.h"

namespace e7700::testing {
namespace {

// Drives a program in a detached tmux server by running one shell command for each request and
// reading its output. The constructor starts a server on a socket of its own, and every later call
// reaches it through that socket name. The screen and cursor are read afresh on each query, and
// waiting is done by polling. The exit status comes by another way, a file that the pane's shell
// writes when the program ends.
std::string quote(std::string_view s) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
    pclose(p);
    return out;
}

template <typename Done>
bool poll_until(std::chrono::milliseconds timeout, Done done) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        // The clock is read only after the condition has failed, so a condition that already holds
        // succeeds even with a timeout of zero.
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int session_counter = 0;

}  // namespace

bool tmux_available() {
    // The shell prints the path of tmux when it finds it and nothing otherwise.
    return run("command -v tmux").find("tmux") != std::string::npos && pseudo_terminals_available();
}

TmuxSession::TmuxSession(const std::string& command, const std::string& directory, int width,
                         int height, std::vector<std::string> env) {
    // The pid keeps test processes running side by side apart, the counter the sessions within one
    // process.
    socket_ = "e7700-test-" + std::to_string(getpid()) + "-" + std::to_string(++session_counter);
    status_file_ = "/tmp/" + socket_ + ".status";
    // A file left by an earlier process with the same pid would be taken for this program's exit
    // status.
    std::remove(status_file_.c_str());
    std::string settings = "TERM=screen LANG=C.UTF-8 ";
    for (const auto& e : env) settings += quote(e) + " ";
    // The status is written once the command has ended, or when cd fails. The sleep then keeps the
    // pane open, so the last screen can still be captured. The command goes in unquoted for the
    // shell to split into words.
    const std::string inner = "cd " + quote(directory) + " && env " + settings + command +
                              "; echo $? > " + quote(status_file_) + "; sleep 600";
    // Reading /dev/null as the configuration keeps the user's own tmux settings out of the tests.
    tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " +
         std::to_string(height) + " " + quote(inner));
    tmux("set-option -g status off");
}

TmuxSession::~TmuxSession() {
    tmux("kill-server");
    std::remove(status_file_.c_str());
}

std::string TmuxSession::tmux(const std::string& arguments) const {
    // Error output is dropped, so a tmux command that fails shows up as an empty string.
    return run("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxSession::send_keys(const std::vector<std::string>& keys) {
    std::string list;
    for (const auto& k : keys) list += " " + quote(k);
    tmux("send-keys" + list);
}

void TmuxSession::send_text(std::string_view text) {
    // With -l the text is not looked up as key names: "Enter" types five letters.
    tmux("send-keys -l " + quote(text));
}

void TmuxSession::resize(int width, int height) {
    tmux("resize-window -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::string TmuxSession::capture(bool with_attributes) const {
    return tmux(std::string("capture-pane -p") + (with_attributes ? " -e" : ""));
}

std::string TmuxSession::row(int row) const {
    const std::string screen = capture();
    std::size_t start = 0;
    // Each pass steps over one line end, so row 1 needs none and row 3 needs two. Running out of
    // line ends means there is no such row.
    for (int r = 1; r < row && start != std::string::npos; ++r) {
        start = screen.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return {};
    // When the last line has no line end, the count becomes very large and substr stops at the end
    // of the text.
    return screen.substr(start, screen.find('\n', start) - start);
}

TmuxSession::Cursor TmuxSession::cursor() const {
    const std::string text = tmux("display-message -p '#{cursor_x} #{cursor_y} #{cursor_flag}'");
    Cursor c;
    int visible = 0;
    if (std::sscanf(text.c_str(), "%d %d %d", &c.column, &c.row, &visible) != 3) return {};
    // tmux counts from 0: "0 4 1" becomes column 1, row 5, shown.
    ++c.column;
    ++c.row;
    c.visible = visible != 0;
    return c;
}

bool TmuxSession::wait_for(std::string_view text, std::chrono::milliseconds timeout) const {
    return poll_until(timeout, [&] { return capture().find(text) != std::string::npos; });
}

bool TmuxSession::wait_gone(std::string_view text, std::chrono::milliseconds timeout) const {
    return poll_until(timeout, [&] { return capture().find(text) == std::string::npos; });
}

std::optional<int> TmuxSession::wait_exit(std::chrono::milliseconds timeout) const {
    std::optional<int> status;
    poll_until(timeout, [&] {
        std::ifstream in(status_file_);
        int value;
        // The file may not exist yet, or be created but still empty; both fail the read and
        // polling goes on.
        if (in >> value) status = value;
        return status.has_value();
    });
    return status;
}

int TmuxSession::program_pid() const {
    // The pane runs sh; the program is its child.
    const std::string shell_pid = tmux("display-message -p '#{pane_pid}'");
    // env replaces itself with the program, so the program is a direct child of the shell. This
    // holds while the program runs; later the shell's child is the sleep.
    const std::string child = run("pgrep -P " + std::to_string(std::atoi(shell_pid.c_str())));
    return std::atoi(child.c_str());
}

}  // namespace e7700::testing
