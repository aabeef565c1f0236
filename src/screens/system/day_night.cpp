// SPDX-License-Identifier: MIT
// Day/Night: the mode bit and the fourteen start times, and the check of the times in use.
#include "screens/system/day_night.h"

#include <array>
#include <string_view>

#include "forms/tables/day_night.h"
#include "screens/column_bindings.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = day_night_layout;

constexpr std::size_t kModeByte = 0x2ABA;  // block 0x15: bit 6 is Auto
constexpr unsigned kAutoBit = 6;
constexpr std::size_t kFirstTime = 0xBA48;  // block 0x09: SUN day, SUN night, MON day, ...

// Places in a time cell "E/HH:MM/P".
constexpr std::size_t kHourAt = 2, kMinuteAt = 5;

std::size_t time_field(int i) {
    return static_cast<std::size_t>(layout::first_time_field + i);
}

// Row 0: the mode (and the hidden field beside it).
constexpr std::array<ColumnBinding, 1> kModeRow = {
    bind::option(0, at_offset(kModeByte), 0x1, kAutoBit),
};
// Rows 1-7 (SUN-SAT, line d): the day and the night start times, two words a day.
constexpr std::array<ColumnBinding, 2> kTimeRows = {
    bind::text(0, at_offset(kFirstTime, 4), text_codec::time_of_day),
    bind::text(1, at_offset(kFirstTime + 2, 4), text_codec::time_of_day),
};

BoundRows mode_row(TextCells& cells, PageRef page) {
    return {cells, 1, layout::fields_per_line, 0, page.unit};
}
BoundRows time_rows(TextCells& cells, PageRef page) {
    return {cells, 7, layout::fields_per_line, 0, page.unit, 1};
}

bool in_use(std::string_view cell) {
    return !cell.empty() && cell[0] == '1';
}

// The hours or minutes of a time in use, as they are stored (leading blanks, then digits);
// nothing when both places are blank.
std::optional<long> time_part(std::string_view cell, std::size_t at) {
    const std::string_view part = at < cell.size() ? cell.substr(at, 2) : std::string_view{};
    if (is_blank(part)) return std::nullopt;
    return decimal_value(part);
}

std::optional<Reason> time_fault(std::string_view cell) {
    if (!in_use(cell)) return std::nullopt;
    const auto hour = time_part(cell, kHourAt), minute = time_part(cell, kMinuteAt);
    if (!hour || *hour < 1 || *hour > 12) return Reason::hour_range;
    if (!minute || *minute < 0 || *minute > 59) return Reason::minute_range;
    return std::nullopt;
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_rows(kModeRow, image, mode_row(cells, page));
    fill_rows(kTimeRows, image, time_rows(cells, page));
}

// A time out of use keeps its stored hour and minutes.
void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_rows(kModeRow, image, mode_row(cells, page));
    store_rows(kTimeRows, image, time_rows(cells, page));
}

// A time in use needs an hour of 1-12 and minutes of 00-59; a time out of use passes whatever
// it holds.
CheckResult check_page(const SystemDataImage& /*image*/, TextCells& cells, PageRef /*page*/) {
    for (int i = 0; i < layout::time_fields; ++i)
        if (const auto reason = time_fault(cells.text(time_field(i))))
            return refuse(static_cast<int>(time_field(i)), *reason);
    return std::nullopt;
}

// The mode (and the hidden field beside it), then each day's start times by the day's name
// and the column's heading.
constexpr std::array<FieldName, day_night_shape.field_count()> kFieldNames = {
    name::setting("Mode"),  {},
    name::of("SUN", "Day"), name::of("SUN", "Night"),
    name::of("MON", "Day"), name::of("MON", "Night"),
    name::of("TUE", "Day"), name::of("TUE", "Night"),
    name::of("WED", "Day"), name::of("WED", "Night"),
    name::of("THU", "Day"), name::of("THU", "Night"),
    name::of("FRI", "Day"), name::of("FRI", "Night"),
    name::of("SAT", "Day"), name::of("SAT", "Night"),
};

}  // namespace

constexpr BlockId kBlocks[] = {0x09, 0x15};

constexpr ScreenModule day_night_module = screen_module({
    .screen = day_night_screen,
    .shape = day_night_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .after_save = AfterSave::written_notice,
    .field_names = kFieldNames,
});

}  // namespace e7700
