// SPDX-License-Identifier: MIT
// Runs a program in a private tmux server (80x25 unless told otherwise), sends it keys by tmux
// key name, captures the screen and its exit status. For tests of the real terminal path.
//
// Driving e7700 so that a loaded machine cannot upset a test:
// - The tool drops keys typed while it is busy: a key counts only when it comes while the tool
//   waits, or with the key it is taking (one send_keys call is one burst of terminal input).
//   Send a key once the screen shows what the keys before it led to; keys whose effect never
//   shows (a beep, Alt+P) go in one call with the keys after them.
// - A screen is painted row by row: wait for every text a check looks at, not for one and then
//   look for another in the same capture.
// - Wait for a text that only the screen awaited shows, never one still standing from the
//   screen before.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e7700::testing {

class TmuxSession {
  public:
    // `command` runs under sh in `directory`; `env` adds NAME=VALUE settings.
    explicit TmuxSession(const std::string& command, const std::string& directory = ".",
                         int width = 80, int height = 25, std::vector<std::string> env = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux key names: "F1", "S-F1", "M-p", "C-Home", "BTab", "Escape", "Enter", "C-c", ...
    void send_keys(const std::vector<std::string>& keys);
    void send_text(std::string_view text);  // literally
    void resize(int width, int height);

    // The visible screen, one line per row; with_attributes adds the escape sequences.
    std::string capture(bool with_attributes = false) const;
    // One row of the visible screen (1-based), without its line end.
    std::string row(int row) const;

    // The terminal's cursor: its place (1-based, column first) and whether it is shown.
    struct Cursor {
        int column = 0;
        int row = 0;
        bool visible = false;
        bool operator==(const Cursor&) const = default;
    };
    Cursor cursor() const;
    // Polls the screen until it contains `text`; false when it did not appear in time.
    bool wait_for(std::string_view text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Polls the screen until it no longer contains `text`.
    bool wait_gone(std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // The program's exit status once it has ended, or nothing when it did not end in time.
    std::optional<int> wait_exit(
        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // The pid of the program (for signals); 0 when unknown.
    int program_pid() const;

  private:
    std::string tmux(const std::string& arguments) const;
    std::string socket_;
    std::string status_file_;
};

// True when tmux is on this machine and can open its terminals.
bool tmux_available();
// Why a test skips when tmux_available() is false.
inline constexpr const char* kNoTmux = "tmux is not installed, or no pseudo-terminal can be opened";

}  // namespace e7700::testing
