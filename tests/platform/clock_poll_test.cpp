// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;

// A real clock that counts its sleeps and the times it was told the program would block.
class CountingClock final : public Clock, private BlockingHook {
  public:
    CountingClock() { set_blocking_hook(this); }

    Nanos now() const override { return real_.now(); }
    std::time_t wall_now() const override { return real_.wall_now(); }
    Nanos until_next_second() const override { return real_.until_next_second(); }

    int sleeps = 0;
    int told = 0;

  protected:
    void wait_until(Nanos) override { ++sleeps; }

  private:
    void before_blocking() override { ++told; }
    RealClock real_;
};

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
};

// A look at a descriptor with a deadline already reached costs one poll() and nothing else:
// the link checks its line that way between every two packets.
TEST(ClockPoll, AProbeWithItsDeadlineReachedNeitherSleepsNorTellsTheHook) {
    CountingClock clock;
    Pipe pipe;
    pollfd p{pipe.ends[0], POLLIN, 0};
    EXPECT_EQ(clock.poll_until(std::span(&p, 1), clock.now()), 0);
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_EQ(clock.told, 0);
}

TEST(ClockPoll, AWaitThatTimesOutTellsTheHookFirst) {
    CountingClock clock;
    Pipe pipe;
    pollfd p{pipe.ends[0], POLLIN, 0};
    EXPECT_EQ(clock.poll_until(std::span(&p, 1), clock.now() + 2ms), 0);
    EXPECT_EQ(clock.told, 1);
    EXPECT_EQ(clock.sleeps, 0);  // poll() waited the whole time itself
}

TEST(ClockPoll, AVirtualClockCatchesUpWithATimedOutWait) {
    VirtualClock clock;
    Pipe pipe;
    pollfd p{pipe.ends[0], POLLIN, 0};
    // The virtual clock stands still while poll() waits its (real) millisecond.
    EXPECT_EQ(clock.poll_until(std::span(&p, 1), clock.now() + 1ms), 0);
    EXPECT_EQ(clock.now(), 1ms);
}

}  // namespace
}  // namespace e7700
