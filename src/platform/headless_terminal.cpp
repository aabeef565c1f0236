// SPDX-License-Identifier: MIT
#include "platform/headless_terminal.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace e7700 {
namespace {

// Runs without a screen: frames go to a hook and keys come from a polled function, both optional.
// fetch() holds at most one key with its arrival time, and the key calls all go through it, so
// looking at a key does not consume it; only next_key does.
constexpr Nanos kKeySourceInterval = std::chrono::milliseconds(100);

}  // namespace

HeadlessTerminal::HeadlessTerminal(Clock& clock, PresentHook on_present, KeySource keys)
    : clock_(clock), on_present_(std::move(on_present)), keys_(std::move(keys)) {}

void HeadlessTerminal::present(const CellGrid& cells, const CursorState&) {
    if (on_present_) on_present_(cells);
}

bool HeadlessTerminal::fetch() {
    if (waiting_) return true;
    if (!keys_) return false;
    waiting_ = keys_();
    // The arrival is when the key was first fetched, and later looks leave it alone.
    if (waiting_) arrival_ = clock_.now();
    return waiting_.has_value();
}

std::optional<KeyCode> HeadlessTerminal::next_key(std::optional<Nanos> deadline) {
    for (;;) {
        if (fetch()) return std::exchange(waiting_, std::nullopt);
        const Nanos now = clock_.now();
        if (deadline && now >= *deadline) return std::nullopt;
        // With 250 ms left, the sleeps end at 100, 200 and 250 ms, and the source is asked once
        // more before giving up.
        const Nanos next = now + kKeySourceInterval;
        clock_.sleep_until(deadline ? std::min(next, *deadline) : next);
    }
}

bool HeadlessTerminal::key_waiting() {
    return fetch();
}

std::optional<Nanos> HeadlessTerminal::waiting_key_arrival() {
    if (!fetch()) return std::nullopt;
    return arrival_;
}

}  // namespace e7700
