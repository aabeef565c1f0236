// SPDX-License-Identifier: MIT
// System Time: the eight clock bytes (year, month 1-12, day, weekday 0-6, hour, minute,
// seconds, AM/PM) as seven fields; the seconds are not shown and are sent as 0.
#include "screens/system/system_time.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "forms/tables/system_time.h"
#include "link/data_ops.h"
#include "sysdata/text_routines.h"

namespace e7700 {
namespace {

using packet::ClockBytes;

std::size_t cell_of(ClockField field) {
    return static_cast<std::size_t>(clock_field(field));
}

// Formats one value into its field's cell. Eight characters hold a byte in each of the formats
// used here, and snprintf would cut a longer text rather than write past the buffer.
void put(TextCells& cells, ClockField field, const char* format, int value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    cells.set(cell_of(field), text);
}

// Fills the cells from the PBX's clock. The reply is taken only after read_clock reports
// acceptance, and both failure exits come before the first put, so a failed read leaves the cells
// as they were.
EntryResult read_time(Link& link, TextCells& cells) {
    if (read_clock(link) != TransactResult::accepted) return EntryResult::failed;
    const auto data = reply_bytes(link);
    // Must precede the reads below: the lambda indexes the reply without a bounds test of its own.
    if (data.size() < packet::kClockBytes) return EntryResult::failed;
    const auto byte = [&data](std::size_t i) { return static_cast<int>(data[i]); };
    put(cells, ClockField::year, "%02d", byte(packet::kYear));
    // The month as its option (the byte less one); one the list lacks shows no option.
    put(cells, ClockField::month, "%02d", byte(packet::kMonth) - 1);
    put(cells, ClockField::day, "%2d", byte(packet::kDay));
    put(cells, ClockField::weekday, "%01d", byte(packet::kWeekday));
    put(cells, ClockField::hour, "%2d", byte(packet::kHour));
    put(cells, ClockField::minute, "%02d", byte(packet::kMinute));
    put(cells, ClockField::am_pm, "%01d", byte(packet::kPm));
    return EntryResult::shown;
}

// Keeps the low eight bits only: 256 becomes 0 and -1 becomes 255. No range is tested on the way
// to the packet.
std::uint8_t byte_of(long value) {
    return static_cast<std::uint8_t>(value);
}

// The reverse of read_time: typed fields are read as decimal numbers, while month, weekday and
// AM/PM are read as option indexes. The month gets back the one that read_time took off: byte 12
// is shown as option 11, and 11 + 1 is sent as 12.
ClockBytes clock_of(TextCells& cells) {
    const auto number = [&cells](ClockField f) { return decimal_value(cells.text(cell_of(f))); };
    const auto option = [&cells](ClockField f) { return cell_index(cells[cell_of(f)]); };
    ClockBytes clock{};
    clock[packet::kYear] = byte_of(number(ClockField::year));
    clock[packet::kMonth] = byte_of(option(ClockField::month) + 1);
    clock[packet::kDay] = byte_of(number(ClockField::day));
    clock[packet::kWeekday] = byte_of(option(ClockField::weekday));
    clock[packet::kHour] = byte_of(number(ClockField::hour));
    clock[packet::kMinute] = byte_of(number(ClockField::minute));
    clock[packet::kSecond] = 0;
    clock[packet::kPm] = byte_of(option(ClockField::am_pm));
    return clock;
}

// Keeps a refusal by the PBX apart from a transaction that did not succeed: every result other
// than accepted or refused counts as failed.
CommitResult write_time(Link& link, TextCells& cells) {
    switch (write_clock(link, clock_of(cells))) {
        case TransactResult::accepted:
            return CommitResult::saved;
        case TransactResult::refused:
            return CommitResult::refused;
        default:
            return CommitResult::failed;
    }
}

// The parts of the clock, in ClockField order.
constexpr std::array<FieldName, system_time_shape.field_count()> kFieldNames = {
    name::setting("Year"),    name::setting("Month"), name::setting("Day"),
    name::setting("Weekday"), name::setting("Hour"),  name::setting("Minute"),
    name::setting("AM/PM"),
};

}  // namespace

// Both steps work between the cells and the link; neither takes a system data image, so there are
// no blocks to load or save.
constexpr DirectScreen system_time_direct_screen = direct_screen({
    .screen = system_time_screen,
    .shape = system_time_shape,
    .enter = read_time,
    .commit = write_time,
    .field_names = kFieldNames,
});

}  // namespace e7700
