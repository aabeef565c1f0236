// SPDX-License-Identifier: MIT
#include "sim/pbx_clock.h"

#include <chrono>

namespace e7700::sim {

namespace {

using packet::ClockBytes;
using packet::ClockField;

// Keeps calendar time without ticking: it stores the civil seconds at the last setting and the
// simulation time of that moment, and read adds the time elapsed since. Values pass valid before
// they are converted from 12-hour clock bytes to seconds, and clock_bytes_of turns the result
// back. The weekday is carried beside the date and not derived from it.
constexpr std::int64_t kSecondsPerDay = 86'400;

// 69 becomes 2069 and 70 becomes 1970.
int full_year(int two_digits) {
    return two_digits < 70 ? 2000 + two_digits : 1900 + two_digits;
}

// Takes the last day from the calendar, leap years included: February 2024 gives 29. The month
// must already be 1 to 12.
int days_in_month(int year, int month) {
    const auto ymd = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                     std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// The remainder turns 12 into 0 before the PM half is added: 12 AM is 0, 12 PM is 12 and 5 PM is
// 17.
int hour24(const ClockBytes& c) {
    return c[ClockField::kHour] % 12 + (c[ClockField::kPm] ? 12 : 0);
}

std::int64_t civil_seconds(const ClockBytes& c) {
    const std::chrono::year_month_day ymd{std::chrono::year{full_year(c[ClockField::kYear])},
                                          std::chrono::month{c[ClockField::kMonth]},
                                          std::chrono::day{c[ClockField::kDay]}};
    const std::int64_t days = std::chrono::sys_days{ymd}.time_since_epoch().count();
    return days * kSecondsPerDay + hour24(c) * 3600 + c[ClockField::kMinute] * 60 +
           c[ClockField::kSecond];
}

}  // namespace

PbxClock::PbxClock(const ClockBytes& start, Nanos now) {
    set(start, now);
}

bool PbxClock::valid(const ClockBytes& c) {
    if (c[ClockField::kYear] > 99) return false;
    if (c[ClockField::kMonth] < 1 || c[ClockField::kMonth] > 12) return false;
    // Comes after the month test because the length of a month outside 1 to 12 is not defined.
    const int days = days_in_month(full_year(c[ClockField::kYear]), c[ClockField::kMonth]);
    if (c[ClockField::kDay] < 1 || c[ClockField::kDay] > days) return false;
    if (c[ClockField::kWeekday] > 6) return false;
    if (c[ClockField::kHour] < 1 || c[ClockField::kHour] > 12) return false;
    if (c[ClockField::kMinute] > 59 || c[ClockField::kSecond] > 59) return false;
    return c[ClockField::kPm] <= 1;
}

bool PbxClock::set(const ClockBytes& value, Nanos now) {
    // Checked before any member changes, so a refused value leaves the clock running as before.
    if (!valid(value)) return false;
    seconds_at_set_ = civil_seconds(value);
    weekday_at_set_ = value[ClockField::kWeekday];
    set_at_ = now;
    return true;
}

ClockBytes PbxClock::read(Nanos now) const {
    // The cast drops fractions of a second. A time before the setting counts as no time elapsed,
    // so the clock does not run back past the value it was given.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - set_at_).count();
    // Two-digit years map to 1970-2069, so the civil seconds are never negative.
    const std::int64_t t = seconds_at_set_ + (elapsed > 0 ? elapsed : 0);
    const std::int64_t days = t / kSecondsPerDay;
    const std::int64_t in_day = t % kSecondsPerDay;
    // Counts midnights passed, not periods of 24 hours. Set to 23:59:50 on weekday 6 and read 20
    // seconds later, the clock shows 00:00:10, one day on, and the weekday wraps to (6 + 1) % 7 =
    // 0.
    const std::int64_t days_since_set = days - seconds_at_set_ / kSecondsPerDay;
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    return clock_bytes_of(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                          static_cast<int>(unsigned(ymd.day())),
                          static_cast<int>((weekday_at_set_ + days_since_set) % 7),
                          static_cast<int>(in_day / 3600), static_cast<int>(in_day / 60 % 60),
                          static_cast<int>(in_day % 60));
}

ClockBytes clock_bytes_of(int year, int month, int day, int weekday, int hour24, int minute,
                          int second) {
    // Hours 0 and 12 both show as 12 and are told apart by the PM byte; 15 becomes 3 with PM set.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    return {static_cast<std::uint8_t>(year % 100), static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day),        static_cast<std::uint8_t>(weekday),
            static_cast<std::uint8_t>(hour12),     static_cast<std::uint8_t>(minute),
            static_cast<std::uint8_t>(second),     static_cast<std::uint8_t>(hour24 >= 12 ? 1 : 0)};
}

}  // namespace e7700::sim
