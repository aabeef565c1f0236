// SPDX-License-Identifier: MIT
// System Time layout: the template "'  .   .         :  " at column 30 of row 12 with the year
// (31), month (34), day (38), weekday (41), hour (45) and minute (48) in its gaps and AM/PM
// after it (51). Help page 22 item 1.
#include "forms/tables/system_time.h"

#include <array>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

constexpr int kClockRow = 12;
constexpr field::Help kClockHelp{screen_number::system_time, 1};

constexpr FieldDef clock_digits(int column, CharSet charset) {
    return field::plain(column, kClockRow, 2, charset, prompt::numeric, kClockHelp);
}

constexpr std::array<FieldDef, system_time_layout::fields_per_line> kClockFields = {
    clock_digits(31, charset::digits),                             // year
    field::selecting(34, kClockRow, options::months, kClockHelp),  // month
    clock_digits(38, charset::time_digits),                        // day
    field::selecting(41, kClockRow, options::weekdays, kClockHelp),
    clock_digits(45, charset::time_digits),  // hour
    clock_digits(48, charset::time_digits),  // minute
    field::selecting(51, kClockRow, options::am_pm, kClockHelp),
};

constexpr std::array kClockItems = {
    item::text(1, 1, "System Time"),
    item::text(30, kClockRow, "'  .   .         :  "),
    item::fields(),
};

}  // namespace

// The cells start empty: the screen fills them from the PBX before it is shown.
constexpr ScreenDef system_time_screen =
    field::screen(system_time_shape, kClockItems, kClockFields);

}  // namespace e7700
