// SPDX-License-Identifier: MIT
// Timer (19): the 15 system timers, one a row on rows 7-21, each a number typed in digits and
// checked against its range.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace timer_layout {
inline constexpr int lines = 15;
inline constexpr int fields_per_line = 1;
inline constexpr int first_row = 7;
inline constexpr int cell_stride = 4;
}  // namespace timer_layout

// One timer: where its digits stand, the values accepted, the image byte that keeps it and the
// factor it is stored with (value x 5 for the times counted in rings).
struct TimerRow {
    int column;
    int width;
    int low;
    int high;
    std::size_t offset;
    int scale;
};

// In row order.
inline constexpr std::array<TimerRow, timer_layout::lines> kTimerRows = {{
    {65, 3, 0, 240, 0x4435, 1},  // Hold Recall Time
    {66, 2, 3, 48, 0x4434, 5},   // Transfer Recall Time
    {66, 2, 1, 12, 0x443A, 5},   // No Answer Time
    {66, 2, 3, 48, 0x443B, 5},   // Intercept Time
    {67, 1, 1, 5, 0x4437, 1},    // Pickup Dial Waiting Time
    {66, 2, 1, 64, 0x443D, 1},   // CO Call Duration Time
    {66, 2, 1, 64, 0x443C, 1},   // CO-CO Call Duration Time
    {65, 3, 5, 120, 0x4439, 1},  // 1st Digit Time
    {66, 2, 5, 30, 0x4438, 1},   // Inter Digit Time
    {66, 2, 1, 30, 0x4442, 1},   // Automatic Redial Repeat Times
    {64, 3, 3, 120, 0x4443, 1},  // Automatic Redial Interval Time, tens of seconds
    {64, 2, 0, 40, 0x4441, 1},   // CO Dial Starting Time, hundreds of milliseconds
    {66, 2, 0, 60, 0x4436, 1},   // Call Duration Count Start Time
    {67, 1, 0, 6, 0x443E, 5},    // DISA Delayed Answer Time
    {67, 1, 0, 7, 0x443F, 1},    // DISA Prolong Time
}};

// The timers' labels (name, range and "=>") as the screen writes them, in row order.
inline constexpr std::array<std::string_view, timer_layout::lines> timer_labels = {
    "Hold Recall Time               ( 0 -  240 sec     )=>",
    "Transfer Recall Time           ( 3 -   48 rings   )=>",
    "No Answer Time                 ( 1 -   12 rings   )=>",
    "Intercept Time                 ( 3 -   48 rings   )=>",
    "Pickup Dial Waiting Time       ( 1 -    5 sec     )=>",
    "CO Call Duration Time          ( 1 -   64 min     )=>",
    "CO-CO Call Duration Time       ( 1 -   64 min     )=>",
    "1st Digit Time                 ( 5 -  120 sec     )=>",
    "Inter Digit Time               ( 5 -   30 sec     )=>",
    "Automatic Redial Repeat Times  ( 1 -   30 Attempts)=>",
    "Automatic Redial Interval Time (30 - 1200 sec     )=>     0",
    "CO Dial Starting Time          ( 0 - 4000 msec    )=>    00",
    "Call Duration Count Start Time ( 0 -   60 sec     )=>",
    "DISA Delayed Answer Time       ( 0 -    6 rings   )=>",
    "DISA Prolong Time              ( 0 -    7 min     )=>",
};

inline constexpr ScreenShape timer_shape = {
    .number = screen_number::timer,
    .key_set = key_set_id::form,
    .cell_stride = timer_layout::cell_stride,
    .lines = timer_layout::lines,
    .fields_per_line = timer_layout::fields_per_line,
};

extern const ScreenDef timer_screen;

}  // namespace e7700
