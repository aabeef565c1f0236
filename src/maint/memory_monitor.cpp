// SPDX-License-Identifier: MIT
#include "maint/memory_monitor.h"

#include <array>
#include <cstdio>
#include <string>

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/dialogs.h"
#include "forms/draw_screen.h"
#include "forms/tables/engineering.h"
#include "link/data_ops.h"

namespace e7700 {
namespace {

constexpr int kWindows = 4;
constexpr int kWindowRows = 8, kWordsPerRow = 4;
constexpr std::uint8_t kWindowWords = kWindowRows * kWordsPerRow;
constexpr int kWaitDigitColumn = 48;
constexpr int kFirstWait = 5;

// A newly_set window goes to its first reading without being blanked, a shown one is blanked
// before each reading, and an off one is blanked and not read.
enum class WindowState { off, newly_set, shown };

struct Window {
    WindowState state = WindowState::off;
    std::uint32_t address = 0;
    int unit = 0;
};

// Window k: its address column and first row; label, unit and blanks lie left of the column.
int base_column(int k) {
    return k % 2 == 0 ? 10 : 50;
}
int base_row(int k) {
    // With eight rows each, the upper windows fill rows 4-11 and the lower ones rows 14-21.
    return k < 2 ? 4 : 14;
}

struct Monitor {
    EngineeringContext& cx;
    std::array<Window, kWindows> windows{};
    int wait = kFirstWait;
    bool leave = false;
};

// The label of function key `number` (1-8) in the strip, in an attribute.
void mark_key_label(Console& console, int number, std::uint8_t attribute) {
    // Labels repeat every ten columns and the span includes both ends: number 3 covers columns 23
    // to 29.
    console.screen.set_attr_span(attribute, 10 * number - 7, 25, 10 * number - 1);
}

// ADRS. k: the window's address; an odd or empty address changes nothing.
void set_up_window(Monitor& m, int k) {
    Console& console = m.cx.console;
    mark_key_label(console, k + 1, attr::reverse);
    // The dialog starts from system 1 and a blank address each time, not from what the window
    // shows now.
    std::string system = "1", address = "      ";
    const int result = ask_system_and_address(console, m.cx.forms, system, address);
    mark_key_label(console, k + 1, attr::normal);
    console.screen.cursor_visible(false);
    if (result == kDialogCancelled) {
        m.leave = true;
        return;
    }
    if (result != kDialogAccepted) return;
    const auto value = parse_address(address);
    // Words are two bytes long, hence the even address. Checking the system text here also limits
    // the unit taken from it below to 0 or 1.
    if ((system != "1" && system != "2") || !value || *value % 2 != 0) {
        show_error(console, ErrorCode::illegal_address);
        return;
    }
    Window& w = m.windows[static_cast<std::size_t>(k)];
    w.address = *value;
    w.unit = system[0] - '1';
    // A window already shown keeps its state, so its old words are still blanked before the new
    // address is read.
    if (w.state == WindowState::off) w.state = WindowState::newly_set;
}

// A window switched off by Shift (or Alt) with F1-F4; nothing for other keys.
int window_switched_off(KeyCode key) {
    for (int k = 0; k < kWindows; ++k) {
        const int scan = key_scan(key);
        // A character value of 0 marks a function key. The scan codes of F1-F4 follow one another
        // within each shift group, so the distance from the first is the window: Shift+F3 gives 2.
        if (key_char(key) == 0 &&
            (scan == key_scan(KEY_SHIFT_F1) + k || scan == key_scan(KEY_ALT_F1) + k))
            return k;
    }
    return -1;
}

void handle_key(Monitor& m, KeyCode key) {
    if (key >= KEY_F1 && key <= KEY_F4 && key_char(key) == 0) {
        set_up_window(m, key_scan(key) - key_scan(KEY_F1));
        return;
    }
    if (const int k = window_switched_off(key); k >= 0) {
        m.windows[static_cast<std::size_t>(k)].state = WindowState::off;
        return;
    }
    if (key == KEY_F7) {
        for (Window& w : m.windows) w.state = WindowState::off;
        return;
    }
    if (key == KEY_F8) {
        m.leave = true;
        return;
    }
    const char c = static_cast<char>(key_char(key));
    // 0 is left out, so the wait stays between 1 and 9 seconds.
    if (c >= '1' && c <= '9') {  // main keys and keypad alike
        m.wait = c - '0';
        m.cx.console.screen.put_cell(static_cast<std::uint8_t>(c), attr::normal, kWaitDigitColumn,
                                     25);
    }
}

// Every key already waiting, in order.
void handle_waiting_keys(Monitor& m) {
    while (!m.leave) {
        const KeyCode key = take_waiting_key(m.cx.console);
        if (key == KEY_NONE) return;
        handle_key(m, key);
    }
}

void blank_window(Screen& s, int k) {
    const int column = base_column(k), row = base_row(k);
    s.fill_span(attr::normal, column - 7, row + 1, column);
    // Column + 26 is the last digit of the fourth word: 8 + 5 * 3 + 3.
    for (int r = 0; r < kWindowRows; ++r) s.fill_span(attr::normal, column, row + r, column + 26);
}

void show_words(Screen& s, int k, const Window& w, const ReplyWords& words) {
    const int column = base_column(k), row = base_row(k);
    s.put_text(unit_name(w.unit), attr::normal, column - 7, row + 1);
    char text[16];
    for (int r = 0; r < kWindowRows; ++r) {
        // Four words make 8 bytes a row, so row 3 of a window at 001000 is labelled 001018.
        const std::uint32_t row_address = w.address + 8 * static_cast<std::uint32_t>(r);
        if (row_address > kMemoryTop) break;
        std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(row_address));
        s.put_text(text, attr::normal, column, row + r);
        for (int j = 0; j < kWordsPerRow; ++j) {
            const std::size_t index = static_cast<std::size_t>(r * kWordsPerRow + j);
            // A reply shorter than the window ends the row here instead of being read past its
            // end.
            if (index >= words.size()) break;
            std::snprintf(text, sizeof text, "%04X", words[index]);
            s.put_text(text, attr::normal, column + 8 + 5 * j, row + r);
        }
    }
}

void read_window(Monitor& m, int k) {
    Console& console = m.cx.console;
    Screen& s = console.screen;
    Window& w = m.windows[static_cast<std::size_t>(k)];
    const int column = base_column(k), row = base_row(k);
    s.set_attr_span(attr::reverse, column - 7, row, column - 5);
    highlight_key_label(console, k + 1, true);
    // Words past the 24-bit space are neither asked for nor shown.
    const std::uint8_t count = words_in_space(w.address, kWindowWords);
    if (read_memory(m.cx.link, w.address, count, w.unit) == TransactResult::accepted) {
        show_words(s, k, w, reply_words(m.cx.link));
    } else {
        blank_window(s, k);
        s.put_text("Communication error", attr::normal, column, row + 3);
    }
    // Set after a failure too, so the next round blanks the error message and tries the reading
    // again.
    w.state = WindowState::shown;
    s.set_attr_span(attr::normal, column - 7, row, column - 5);
    highlight_key_label(console, k + 1, false);
}

void refresh_window(Monitor& m, int k) {
    Window& w = m.windows[static_cast<std::size_t>(k)];
    // Off windows are blanked in every round; this is what removes one from the screen after it
    // was switched off.
    if (w.state != WindowState::newly_set) blank_window(m.cx.console.screen, k);
    if (w.state != WindowState::off) read_window(m, k);
}

}  // namespace

void memory_online_monitor(EngineeringContext& cx) {
    draw_screen(cx.console, cx.forms, memory_monitor_screen, ScreenTextBuffer{});
    cx.console.screen.cursor_visible(false);
    Monitor m{cx};
    while (!m.leave) {
        const KeyCode key = wait_key_seconds(cx.console, m.wait);
        if (key != KEY_NONE) handle_key(m, key);
        for (int k = 0; k < kWindows && !m.leave; ++k) {
            handle_waiting_keys(m);
            if (!m.leave) refresh_window(m, k);
        }
    }
    cx.console.screen.cursor_visible(true);
}

}  // namespace e7700
