// SPDX-License-Identifier: MIT
#include "console/clock_services.h"

#include <ctime>

namespace e7700 {

// Turns tick and second counts into waits on the console's clock, and reads the seconds value from
// its wall clock in local time.
std::uint64_t tick_count(const Console& console) {
    return tick_count_at(console.clock.now());
}

void wait_ticks(Console& console, std::uint16_t n) {
    if (n == 0) return;
    // The first tick is already partly over, so the wait lasts between n - 1 and n whole ticks.
    const std::uint64_t target = tick_count(console) + n;
    console.clock.sleep_until(tick_start(target));
}

void wait_seconds(Console& console, int n) {
    // The product must fit 16 bits: n may be 0 to 3640 (3640 x 18 = 65520).
    wait_ticks(console, static_cast<std::uint16_t>(n * kTicksPerSecond));
}

int current_second(const Console& console) {
    const std::time_t now = console.clock.wall_now();
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as 59
}

}  // namespace e7700
