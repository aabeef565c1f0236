// Timer: each timer's byte shown with leading zeros to its field's width, and the range check.
#include "screens/system/timer.h"

#include <cstdio>

#include <array>
#include <string_view>

#include "forms/tables/system_timer.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = timer_layout;

const TimerRow& timer(int row) {
    return kTimerRows[static_cast<std::size_t>(row)];
}

// A value the field is too narrow for keeps all its digits in the cell (the field shows the
// first ones), so that the check sees it out of range instead of storing a part of it.
void fill_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int r = 0; r < layout::lines; ++r) {
        const TimerRow& t = timer(r);
        char text[8];
        std::snprintf(text, sizeof text, "%0*d", t.width, image.byte(t.offset) / t.scale);
        cells.set(static_cast<std::size_t>(r), text);
    }
}

// A blank value counts as 0.
void store_page(SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int r = 0; r < layout::lines; ++r) {
        const TimerRow& t = timer(r);
        const long value = decimal_value(cells.text(static_cast<std::size_t>(r)));
        image.set_byte(t.offset, static_cast<std::uint8_t>((value * t.scale) & 0xFF));
    }
}

std::optional<int> check_page(const SystemDataImage& /*image*/, TextCells& cells,
                              PageRef /*page*/) {
    for (int r = 0; r < layout::lines; ++r) {
        const TimerRow& t = timer(r);
        if (!in_range(cells.text(static_cast<std::size_t>(r)), t.low, t.high)) return r;
    }
    return std::nullopt;
}

// The column's heading.
constexpr std::array<std::string_view, 1> kColumnHeadings = {"Data"};

}  // namespace

constexpr ScreenModule timer_module = screen_module({
    .screen = timer_screen,
    .shape = timer_shape,
    .blocks = ProgrammingScreen::timer,
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .line_name = "timer",
    .column_headings = kColumnHeadings,
});

}  // namespace e7700
