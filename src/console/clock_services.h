// SPDX-License-Identifier: MIT
// Waiting by the PC's timer tick (18.2 a second) and the seconds value of the clock.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace e7700 {

inline constexpr int kTicksPerSecond = 18;  // n seconds of waiting are n x 18 ticks

std::uint64_t tick_count(const Console& console);

// Returns after the tick counter has changed n times (n tick boundaries); reads no keys.
void wait_ticks(Console& console, std::uint16_t n);
void wait_seconds(Console& console, int n);

// The seconds value (0-59) of the wall clock.
int current_second(const Console& console);

}  // namespace e7700
