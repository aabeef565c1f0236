// SPDX-License-Identifier: MIT
// Test program: shows each key word the real terminal backend delivers, as "KEY xxxx" on the
// last rows; Ctrl+X three times in a row ends it. Ctrl+W makes it busy as a transfer is: it
// reads no keys, shows "busy" on row 2 and waits on the clock until a file busy.stop appears
// in the current directory (at most a minute), then shows "busy done". Used by the tmux tests.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "platform/ncurses_terminal.h"

namespace {

void be_busy(e7700::Console& console) {
    using namespace std::chrono_literals;
    console.screen.put_text("busy     ", e7700::attr::normal, 1, 2);
    const auto until = console.clock.now() + 60s;
    while (!std::filesystem::exists("busy.stop") && console.clock.now() < until)
        console.clock.sleep_until(console.clock.now() + 100ms);
    console.screen.put_text("busy done", e7700::attr::normal, 1, 2);
}

}  // namespace

int main() {
    using namespace e7700;
    RealClock clock;
    std::string error;
    auto terminal = NcursesTerminal::open(clock, STDIN_FILENO, STDOUT_FILENO, error);
    if (!terminal) return 1;
    Console console(*terminal, clock);
    console.screen.put_text("key echo ready", attr::normal, 1, 1);
    int row = 3, ctrl_x = 0;
    while (ctrl_x < 3) {
        console.present();
        const auto key = terminal->next_key(std::nullopt);
        if (!key) continue;
        if (*key == 0x1117) {
            be_busy(console);
            continue;
        }
        ctrl_x = *key == 0x2D18 ? ctrl_x + 1 : 0;
        char text[16];
        std::snprintf(text, sizeof text, "KEY %04X", *key);
        console.screen.put_text(text, attr::normal, 1, row);
        row = row == 24 ? 3 : row + 1;
        console.screen.clear_row(row);
    }
    terminal->shutdown();
    return 0;
}
