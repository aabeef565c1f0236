// SPDX-License-Identifier: MIT
#include "console/clock_services.h"

#include <gtest/gtest.h>

#include "support/console_fixture.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;

// Checks tick waits and tick arithmetic by reading the fixture's clock around each call, so the
// expected times can be stated to the tick.
class ClockTest : public testing::ConsoleTest {};

TEST_F(ClockTest, WaitTicksSpansThatManyTickBoundaries) {
    clock.advance(10ms);  // in the middle of tick 0
    wait_ticks(console, 0);
    EXPECT_EQ(clock.now(), 10ms);
    wait_ticks(console, 54);
    EXPECT_EQ(tick_count(console), 54u);
    // 54 ticks at 18.2 a second are 2.967 s. The wait ends on the boundary that opens tick 54, not
    // 10 ms after it.
    EXPECT_NEAR(std::chrono::duration<double>(clock.now()).count(), 54 / 18.2, 0.001);
    wait_seconds(console, 1);
    // A second counts as 18 whole ticks here: 54 + 18 = 72.
    EXPECT_EQ(tick_count(console), 72u);
}

TEST_F(ClockTest, TickArithmeticIsExactAtBoundaries) {
    for (std::uint64_t k : {0ull, 1ull, 17ull, 18ull, 182ull, 1'000'000ull, 1'573'040ull}) {
        EXPECT_EQ(tick_count_at(tick_start(k)), k);
        EXPECT_EQ(tick_count_at(tick_start(k) - 1ns), k == 0 ? 0 : k - 1);
    }
}

TEST_F(ClockTest, CurrentSecondFollowsTheWallClock) {
    const int first = current_second(console);
    clock.advance(1s);
    EXPECT_EQ(current_second(console), (first + 1) % 60);
}

}  // namespace
}  // namespace e7700
