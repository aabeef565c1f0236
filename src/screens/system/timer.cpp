// SPDX-License-Identifier: MIT
// Timer: each timer's byte shown with leading zeros to its field's width, and the range check.
#include "screens/system/timer.h"

#include <array>
#include <string_view>

#include "forms/tables/timer.h"
#include "screens/column_bindings.h"
#include "screens/setting_rows.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = timer_layout;

const TimerRow& timer(int row) {
    return kTimerRows[static_cast<std::size_t>(row)];
}

// Row r's timer: its byte as the low or high half of a word. A value the field is too narrow
// for keeps all its digits in the cell (the field shows the first ones), so that the check sees
// it out of range instead of storing a part of it; a blank value is stored as 0. A byte that is
// no multiple of its timer's scale (63 for a count of rings stored × 5) shows blank and stays.
constexpr auto kTimers = [] {
    std::array<ColumnBinding, layout::lines> timers{};
    for (std::size_t r = 0; r < timers.size(); ++r) {
        const TimerRow& t = kTimerRows[r];
        const unsigned shift = (t.offset % 2) * 8;
        timers[r] =
            bind::number(0, at_offset(t.offset - t.offset % 2), 0xFF, shift, t.width, t.scale);
    }
    return timers;
}();

// One timer a row.
constexpr auto kRows = [] {
    std::array<SettingRow, layout::lines> rows{};
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = {static_cast<int>(r), 0, std::span(kTimers).subspan(r, 1)};
    return rows;
}();

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_setting_rows(kRows, image, cells, timer_shape, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_setting_rows(kRows, image, cells, timer_shape, page);
}

// A blank over a byte the field cannot show passes: it stores nothing.
CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int r = 0; r < layout::lines; ++r) {
        const TimerRow& t = timer(r);
        const std::string_view text = cells.text(static_cast<std::size_t>(r));
        if (is_blank(text) && value_unshown(kTimers[static_cast<std::size_t>(r)], image, 0))
            continue;
        if (!in_range(text, t.low, t.high)) return refuse(r, Reason::value_range, t.low, t.high);
    }
    return std::nullopt;
}

// Each timer by the name its label begins with ("Hold Recall Time").
constexpr auto kFieldNames = [] {
    std::array<FieldName, layout::lines> names{};
    for (std::size_t r = 0; r < names.size(); ++r)
        names[r] = name::setting(timer_labels[r].substr(0, timer_labels[r].find('(')));
    return names;
}();

}  // namespace

constexpr BlockId kBlocks[] = {0x13};

constexpr ScreenModule timer_module = screen_module({
    .screen = timer_screen,
    .shape = timer_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
