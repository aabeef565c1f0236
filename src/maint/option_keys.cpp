// SPDX-License-Identifier: MIT
// The key handler of the Option screens: STOP, the unit (F2), CLEAR, NEXT, CONT, READ, EXIT and
// the wait digits, taken while a screen waits and between the blocks of a reading.
#include "console/keyboard.h"
#include "maint/detail/option_family.h"

namespace e7700 {
namespace {

constexpr int kWaitDigitColumn = 38;

Keys handle_key(OptionRun& run, KeyCode key) {
    Console& console = run.cx.console;
    switch (key) {
        case KEY_F1:
            run.state = MonitorState::idle;
            return Keys::stop;
        case KEY_F2:
            if (run.cx.state.option_units == OptionUnits::both) {
                run.unit ^= 1;
                run.state = MonitorState::unit_changed;
            } else {
                beep(console);
            }
            return Keys::go_on;
        case KEY_F3:
            // Only the screens that can clear take it; elsewhere it does nothing.
            if (!run.def.clear_areas.empty()) run.state = MonitorState::clear_requested;
            return Keys::go_on;
        case KEY_F5:
            if (run.def.pages > 1) run.state = MonitorState::page_changed;
            return Keys::go_on;
        case KEY_F6:
            run.state = MonitorState::continuous;
            return Keys::go_on;
        case KEY_F7:
            run.state = MonitorState::read_once;
            return Keys::go_on;
        case KEY_F8:
            run.state = MonitorState::leave;
            return Keys::stop;
        default:
            break;
    }
    const char c = static_cast<char>(key_char(key));
    if (c >= '1' && c <= '9') {  // main keys and keypad alike
        run.wait = c - '0';
        console.screen.put_cell(static_cast<std::uint8_t>(c), attr::normal, kWaitDigitColumn, 25);
    }
    return Keys::go_on;
}

}  // namespace

Keys poll_monitor_keys(OptionRun& run, int seconds) {
    if (run.state == MonitorState::leave) return Keys::stop;
    Console& console = run.cx.console;
    KeyCode key = seconds > 0 ? wait_key_seconds(console, seconds) : take_waiting_key(console);
    for (; key != KEY_NONE; key = take_waiting_key(console))
        if (handle_key(run, key) == Keys::stop) return Keys::stop;
    return Keys::go_on;
}

}  // namespace e7700
