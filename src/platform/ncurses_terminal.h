// SPDX-License-Identifier: MIT
// The real display and keyboard: a terminal driven through ncursesw, read byte by byte.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/terminal_backend.h"

namespace e7700 {

class NcursesTerminal final : public TerminalBackend {
  public:
    // Takes over the terminal on in_fd/out_fd: raw (so Ctrl+C, Ctrl+Z and Ctrl+\ arrive as
    // keys and never signal), no echo, alternate screen. Nothing when either is not a terminal
    // or ncurses cannot drive it; `error` then says why.
    static std::unique_ptr<NcursesTerminal> open(Clock& clock, int in_fd, int out_fd,
                                                 std::string& error);
    ~NcursesTerminal() override;

    void present(const CellGrid& cells, const CursorState& cursor) override;
    void beep() override;
    std::optional<KeyCode> next_key(std::optional<Nanos> deadline) override;
    bool key_waiting() override;
    std::optional<Nanos> waiting_key_arrival() override;
    void set_monochrome(bool monochrome) override;
    void shutdown() override;

    struct Impl;

  private:
    explicit NcursesTerminal(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace e7700

namespace e7700 {
// True when in_fd and out_fd are terminals of a type ncurses knows; `error` says why not.
bool terminal_usable(int in_fd, int out_fd, std::string& error);
}  // namespace e7700
