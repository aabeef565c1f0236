// SPDX-License-Identifier: MIT
// The console: the screen, the keyboard and the clock of one run of the tool, and the state
// the key reader keeps. One object per run (and per test), handed down by reference.
#pragma once

#include <cstdint>
#include <filesystem>

#include "console/screen.h"
#include "platform/clock.h"
#include "platform/terminal_backend.h"

namespace e7700 {

enum class LinkState : std::uint16_t { off_line = 0, rs232c = 1, modem = 2 };

// Filled by the link layer while a PBX link is up: the key reader asks it, between keys,
// whether the link still stands.
class LinkWatch {
  public:
    virtual ~LinkWatch() = default;
    // False when the line is found dead (DSR or carrier gone, "NO CARRIER", connection closed).
    virtual bool link_alive() = 0;
    // Reports the loss, releases the line and returns to the main menu; it does not return.
    [[noreturn]] virtual void link_lost() = 0;
};

// The screen reaches the terminal before every wait that may block (on a key, on the clock, on
// the line, on anything): the console is its clock's blocking hook for as long as it lives.
class Console final : private BlockingHook {
  public:
    Console(TerminalBackend& terminal, Clock& clock, std::filesystem::path work_dir = ".")
        : terminal(terminal), clock(clock), work_dir(std::move(work_dir)) {
        previous_hook_ = clock.set_blocking_hook(this);
    }
    ~Console() { clock.set_blocking_hook(previous_hook_); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Shows the screen as it stands now. Every blocking wait does it first; call it directly
    // only before long work that is not a wait.
    void present() { terminal.present(screen.cells(), screen.cursor()); }

    // The video mode stand-in: 7 drives the terminal in its own (monochrome) colours.
    int set_video_mode(int mode) {
        terminal.set_monochrome(mode == kVideoModeMonochrome);
        return screen.set_video_mode(mode);
    }

    Screen screen;
    TerminalBackend& terminal;
    Clock& clock;
    std::filesystem::path work_dir;  // where P7700.PRT and the settings file live

    LinkState link_state = LinkState::off_line;
    LinkWatch* link_watch = nullptr;  // set by the link layer while connected
    KeyCode last_key = KEY_NONE;
    // When a key wait last returned a key: keys that arrived later were typed while the tool
    // was busy, keys that arrived earlier came with it (one burst over a slow line or a paste).
    Nanos last_key_taken = Nanos::min();
    bool engineering_unlocked = false;

  private:
    void before_blocking() override { present(); }

    BlockingHook* previous_hook_ = nullptr;
};

}  // namespace e7700
