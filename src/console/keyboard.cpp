// SPDX-License-Identifier: MIT
#include "console/keyboard.h"

#include "console/clock_services.h"
#include "console/messages.h"
#include "console/print_file.h"

namespace e7700 {
namespace {

// How often the link is looked at while a key is awaited on a connected line.
constexpr Nanos kLinkWatchInterval = std::chrono::milliseconds(50);

bool watching(const Console& console) {
    return console.link_state != LinkState::off_line && console.link_watch != nullptr;
}

void check_link(Console& console) {
    if (watching(console) && !console.link_watch->link_alive()) console.link_watch->link_lost();
}

// Waits for one key until `deadline` (for ever without one), watching the link meanwhile.
std::optional<KeyCode> wait_for_key(Console& console, std::optional<Nanos> deadline) {
    console.present();
    for (;;) {
        std::optional<Nanos> slice = deadline;
        if (watching(console)) {
            const Nanos next_check = console.clock.now() + kLinkWatchInterval;
            if (!slice || next_check < *slice) slice = next_check;
        }
        if (const auto key = console.terminal.next_key(slice)) {
            console.last_key_taken = console.clock.now();
            return key;
        }
        check_link(console);
        if (deadline && console.clock.now() >= *deadline) return std::nullopt;
    }
}

}  // namespace

KeyCode poll_key(Console& console) {
    if (!console.terminal.key_waiting()) return KEY_NONE;
    return console.terminal.next_key(console.clock.now()).value_or(KEY_NONE);
}

void flush_keys(Console& console) {
    while (poll_key(console) != KEY_NONE) {
    }
}

bool key_waiting(Console& console) {
    return console.terminal.key_waiting();
}

// Drops the keys typed while the tool was busy since the last key was taken.
void flush_keys_typed_while_busy(Console& console) {
    for (auto arrived = console.terminal.waiting_key_arrival();
         arrived && *arrived > console.last_key_taken;
         arrived = console.terminal.waiting_key_arrival())
        console.terminal.next_key(console.clock.now());
}

bool serve_hot_key(Console& console, KeyCode key) {
    if (key != KEY_ALT_P && key != KEY_ALT_V) return false;
    beep(console);
    if (key == KEY_ALT_P)
        print_screen_rows(console, 0, kScreenRows - 1);
    else
        show_version_screen(console);
    return true;
}

std::optional<KeyCode> wait_key(Console& console, std::optional<Nanos> deadline) {
    for (;;) {
        std::optional<KeyCode> key;
        if (!deadline || console.clock.now() < *deadline)
            key = wait_for_key(console, deadline);
        else if (key_waiting(console))
            key = poll_key(console);
        if (!key) return std::nullopt;
        if (!serve_hot_key(console, *key)) return key;
    }
}

KeyCode take_waiting_key(Console& console) {
    return wait_key(console, console.clock.now()).value_or(KEY_NONE);
}

bool f8_typed_since(Console& console, Nanos since) {
    for (auto arrived = console.terminal.waiting_key_arrival(); arrived && *arrived > since;
         arrived = console.terminal.waiting_key_arrival())
        if (poll_key(console) == KEY_F8) return true;
    return false;
}

KeyCode read_key(Console& console) {
    std::size_t matched = 0;  // keys of the hidden sequence typed so far, in this call only
    for (;;) {
        flush_keys_typed_while_busy(console);
        const KeyCode key = *wait_key(console, std::nullopt);
        console.last_key = key;
        if (key == kHiddenSequence[matched]) {
            beep(console);
            if (++matched == kHiddenSequence.size()) {
                console.engineering_unlocked = true;
                return KEY_HIDDEN_SEQUENCE;
            }
            continue;
        }
        matched = 0;
        return key;
    }
}

void wait_any_key(Console& console) {
    wait_for_key(console, std::nullopt);
    flush_keys(console);
}

KeyCode wait_key_seconds(Console& console, int n) {
    int changes = 0;
    int second = current_second(console);
    while (changes < n) {
        // Sleeps in the kernel until the seconds value is due to change or a key comes.
        const Nanos change_due = console.clock.now() + console.clock.until_next_second();
        if (const auto key = wait_key(console, change_due)) return *key;
        const int now = current_second(console);
        if (now != second) {
            ++changes;
            second = now;
        }
    }
    return KEY_NONE;
}

KeyCode kit_read_key(Console& console) {
    const KeyCode key = *wait_for_key(console, std::nullopt);
    std::uint8_t ch = key_char(key);
    // 0xE0 marks the separate cursor keys on the PC; a typed CP437 0xE0 has no scan code.
    if (ch == 0xE0 && key_scan(key) != 0) ch = 0;
    if (ch != 0) return ch;
    return static_cast<KeyCode>(key & 0xFF00);
}

void beep(Console& console) {
    console.terminal.beep();
}

}  // namespace e7700
