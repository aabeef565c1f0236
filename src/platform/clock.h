// SPDX-License-Identifier: MIT
// Time for the whole program: a monotonic clock, the wall clock, and every wait in the kernel.
// The PC's 18.2 Hz timer tick is derived from the monotonic time.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>

namespace e7700 {

using Nanos = std::chrono::nanoseconds;

// Told just before the program blocks in a wait, so that what it has drawn is seen while it
// waits (the console presents its screen here). Waits that cannot block do not tell it.
class BlockingHook {
  public:
    virtual void before_blocking() = 0;

  protected:
    ~BlockingHook() = default;
};

// Every wait of the program goes through sleep_until or poll_until, so none can block without
// telling the hook first.
class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic time since an arbitrary fixed start; never goes back.
    virtual Nanos now() const = 0;
    // Wall-clock time in seconds since the epoch (dates, the seconds value of the clock).
    virtual std::time_t wall_now() const = 0;
    // How long until the wall clock's seconds value next changes: more than 0, at most 1 s.
    virtual Nanos until_next_second() const = 0;

    // Returns once now() >= t; sleeps in the kernel (a virtual clock jumps instead).
    void sleep_until(Nanos t);
    // poll() on `fds` until one of them is ready or `deadline` has passed (for ever without
    // one): poll()'s result, 0 on time-out (a virtual clock has then moved on to the deadline),
    // -1 with errno set (EINTR: a signal came; the caller polls again).
    int poll_until(std::span<pollfd> fds, std::optional<Nanos> deadline);

    // The hook told before every wait that may block; returns the one it replaces.
    BlockingHook* set_blocking_hook(BlockingHook* hook);

  protected:
    // The sleep itself, without the hook.
    virtual void wait_until(Nanos t) = 0;

  private:
    void about_to_block();

    BlockingHook* hook_ = nullptr;
    bool telling_hook_ = false;  // the hook's own work never re-enters it
};

// poll()'s time-out for a wait of `remaining`: rounded up to whole milliseconds, so that a
// wait never ends early.
int poll_timeout_ms(Nanos remaining);

// The BIOS timer ticks 18.2 times a second: tick k begins at k / 18.2 s.
inline std::uint64_t tick_count_at(Nanos t) {
    if (t.count() < 0) return 0;
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(t.count()) * 182u /
                                      10'000'000'000u);
}
inline Nanos tick_start(std::uint64_t tick) {
    // Rounded up, so that tick_count_at(tick_start(k)) == k.
    const auto ns = (static_cast<unsigned __int128>(tick) * 10'000'000'000u + 181u) / 182u;
    return Nanos(static_cast<std::int64_t>(ns));
}

// The real clock: CLOCK_MONOTONIC, CLOCK_REALTIME and clock_nanosleep.
class RealClock final : public Clock {
  public:
    Nanos now() const override;
    std::time_t wall_now() const override;
    Nanos until_next_second() const override;

  protected:
    void wait_until(Nanos t) override;
};

// A clock for tests: time stands still until someone sleeps or advances it.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(std::time_t wall_start = 1'800'000'000) : wall_start_(wall_start) {}
    Nanos now() const override { return now_; }
    std::time_t wall_now() const override {
        return wall_start_ + std::chrono::duration_cast<std::chrono::seconds>(now_).count();
    }
    Nanos until_next_second() const override {
        return std::chrono::seconds(1) - now_ % std::chrono::seconds(1);
    }
    void advance(Nanos d) { now_ += d; }

  protected:
    void wait_until(Nanos t) override {
        if (t > now_) now_ = t;
    }

  private:
    std::time_t wall_start_;
    Nanos now_{0};
};

}  // namespace e7700
