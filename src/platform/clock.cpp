// SPDX-License-Identifier: MIT
#include "platform/clock.h"

#include <time.h>
#include <algorithm>
#include <cerrno>

namespace e7700 {

Nanos RealClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Nanos(static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec);
}

std::time_t RealClock::wall_now() const {
    return std::time(nullptr);
}

Nanos RealClock::until_next_second() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return Nanos(1'000'000'000 - ts.tv_nsec);
}

void Clock::about_to_block() {
    if (hook_ == nullptr || telling_hook_) return;
    telling_hook_ = true;
    hook_->before_blocking();
    telling_hook_ = false;
}

void Clock::sleep_until(Nanos t) {
    if (t <= now()) return;
    about_to_block();
    wait_until(t);
}

int Clock::poll_until(std::span<pollfd> fds, std::optional<Nanos> deadline) {
    int timeout = deadline ? poll_timeout_ms(*deadline - now()) : -1;
    if (timeout != 0) {
        about_to_block();
        // The hook's work took time of its own.
        if (deadline) timeout = poll_timeout_ms(*deadline - now());
    }
    const int ready = ::poll(fds.data(), fds.size(), timeout);
    // A virtual clock catches up with the wait. A real one is past the deadline already, and
    // a sleep to a time gone by still costs a trip through the scheduler on every probe.
    if (ready == 0 && deadline && now() < *deadline) wait_until(*deadline);
    return ready;
}

BlockingHook* Clock::set_blocking_hook(BlockingHook* hook) {
    BlockingHook* previous = hook_;
    hook_ = hook;
    return previous;
}

int poll_timeout_ms(Nanos remaining) {
    if (remaining <= Nanos(0)) return 0;
    const auto ms = (remaining.count() + 999'999) / 1'000'000;
    return static_cast<int>(std::min<long long>(ms, 24 * 3600 * 1000));
}

void RealClock::wait_until(Nanos t) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(t.count() / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(t.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace e7700
