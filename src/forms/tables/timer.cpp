// SPDX-License-Identifier: MIT
// Timer layout: "Name (Range)" (25) and "Data" (63) on row 5, the timer labels at column 10 of
// rows 7-21 and each timer's digits where kTimerRows puts them: the fields close at column 68,
// except the two whose label ends in the digits that complete their number ("]0" for tens of
// seconds, "]00" for hundreds of milliseconds). Help page 19, items 1-15 in row order.
#include "forms/tables/timer.h"

#include <string_view>

#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

namespace layout = timer_layout;

constexpr auto kFields = [] {
    std::array<FieldDef, layout::lines> f{};
    for (int r = 0; r < layout::lines; ++r) {
        const TimerRow& t = kTimerRows[static_cast<std::size_t>(r)];
        f[static_cast<std::size_t>(r)] =
            field::bracketed(t.column, layout::first_row + r, t.width, charset::digits,
                             prompt::numeric, {screen_number::timer, r + 1});
    }
    return f;
}();

constexpr auto kItems = [] {
    std::array<ScreenItem, 3 + layout::lines + 1> items{};
    std::size_t n = 0;
    items[n++] = item::text(1, 1, "Timer");
    items[n++] = item::text(25, 5, "Name (Range)");
    items[n++] = item::text(63, 5, "Data");
    for (int r = 0; r < layout::lines; ++r)
        items[n++] =
            item::text(10, layout::first_row + r, timer_labels[static_cast<std::size_t>(r)]);
    items[n++] = item::fields();
    return items;
}();

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef timer_screen = field::screen(timer_shape, kItems, kFields);

}  // namespace e7700
