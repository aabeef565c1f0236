// SPDX-License-Identifier: MIT
// The PBX's calendar clock: set by type 2 packets, read by type 3, running with the time of
// the simulation. It keeps the weekday it was given (the PBX does not compute it) and moves it
// on with the days.
#pragma once

#include <cstdint>

#include "link/packet.h"
#include "platform/clock.h"

namespace e7700::sim {

class PbxClock {
  public:
    // `start` must be valid (see valid()); the clock shows it at time `now`.
    PbxClock(const packet::ClockBytes& start, Nanos now);

    packet::ClockBytes read(Nanos now) const;
    // False, and the clock unchanged, for an impossible value.
    bool set(const packet::ClockBytes& value, Nanos now);

    // Year 0-99, month 1-12, a day the month has, weekday 0-6, hour 1-12, minute and second
    // 0-59, AM/PM 0-1. Two-digit years below 70 are taken as 20xx for the leap years.
    static bool valid(const packet::ClockBytes& value);

  private:
    std::int64_t seconds_at_set_ = 0;  // civil seconds since 1970-01-01 00:00
    std::uint8_t weekday_at_set_ = 0;
    Nanos set_at_{0};
};

// The clock bytes of a civil time (24-hour clock), for the start value.
packet::ClockBytes clock_bytes_of(int year, int month, int day, int weekday, int hour24, int minute,
                                  int second);

}  // namespace e7700::sim
