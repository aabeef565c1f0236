// SPDX-License-Identifier: MIT
// The headers of the Option screens: five come from the screen tables and are completed with
// their row numbers, four are drawn by code for the unit and page read. Numbers and names are
// reverse video.
#include <cstdio>

#include "forms/draw_screen.h"
#include "forms/key_sets.h"
#include "forms/tables/engineering.h"
#include "maint/detail/option_family.h"
#include "maint/option_units.h"

namespace e7700 {
namespace {

// One character per row, going down.
void vertical(Screen& s, std::string_view text, int column, int row) {
    for (std::size_t i = 0; i < text.size(); ++i)
        s.put_cell(static_cast<std::uint8_t>(text[i]), attr::reverse, column,
                   row + static_cast<int>(i));
}

std::string number_text(const char* format, int n) {
    char text[16];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The numbers first … last, one per row from `row` down.
void numbers_down(Screen& s, const char* format, int first, int last, int column, int row) {
    for (int n = first; n <= last; ++n)
        s.put_text(number_text(format, n), attr::reverse, column, row + n - first);
}

// A screen drawn by code: cleared, and the strip of the dump screens (with NEXT where paged).
void begin_code_header(OptionRun& run) {
    run.cx.console.screen.clear_screen();
    const std::uint8_t set = run.def.pages > 1 ? key_set_id::paged_dump : key_set_id::dump;
    run.cx.console.screen.draw_key_strip(key_sets[set].strip);
    run.cx.forms.current_key_set = set;
}

void from_table(OptionRun& run, const ScreenDef& screen) {
    draw_screen(run.cx.console, run.cx.forms, screen, ScreenTextBuffer{}, UnitRules{}, true);
}

bool reads_master(const OptionRun& run) {
    return run.unit == run.cx.state.master_unit;
}

constexpr int kClearColumn = 23, kPageDigitColumn = 77;

}  // namespace

void draw_screen_header(OptionRun& run) {
    run.def.draw_header(run);
    run.cx.console.screen.cursor_visible(false);
    show_unit_role(run.cx.console, run.cx.state, run.unit);
}

void draw_cm_ext_header(OptionRun& run) {
    begin_code_header(run);
    Screen& s = run.cx.console.screen;
    const bool link = run.def.item == OptionItem::cm_ext_link;
    vertical(s, "EXTENSION", 1, 4);
    vertical(s, link ? "LINK" : "CCT", 1, 16);
    for (int i = 0; i < 32; ++i) {
        // Jack and port: 011 is jack 01, main port. LINK counts the jacks by the unit read,
        // CCT by whether that unit is the master.
        int jack = i + 1;
        if (link)
            jack += 32 * run.unit;
        else if (!reads_master(run))
            jack += 32;
        vertical(s, number_text("%03d", jack * 10 + run.page + 1), 5 * (i / 2) + 1,
                 i % 2 == 0 ? 1 : 13);
    }
}

void draw_cm_co_door_header(OptionRun& run) {
    begin_code_header(run);
    Screen& s = run.cx.console.screen;
    const int second = reads_master(run) ? 0 : 1;
    vertical(s, "CO", 1, 4);
    for (int i = 0; i < 12; ++i)
        vertical(s, number_text("%02d", 12 * second + i + 1), 5 * i + 1, 1);
    vertical(s, "DOOR", 61, 4);
    for (int i = 0; i < 2; ++i) vertical(s, number_text("%02d", 2 * second + i + 1), 5 * i + 61, 1);
}

void draw_gcm_header(OptionRun& run) {
    begin_code_header(run);
    Screen& s = run.cx.console.screen;
    vertical(s, run.page == 0 ? "MASTER TABLE" : "SLAVE  TABLE", 1, 1);
    for (int i = 0; i < 64; ++i)
        vertical(s, number_text("%02d", i + 1), 5 * (i / 8) + 3, 3 * (i % 8) + 1);
    for (int i = 0; i < 24; ++i)
        vertical(s, number_text("%02d", i + 1), 5 * (i / 6) + 48, 4 * (i % 6) + 1);
}

void draw_tsw_resource_header(OptionRun& run) {
    from_table(run, tsw_resource_screen);
    Screen& s = run.cx.console.screen;
    numbers_down(s, "%02d", 0, 15, 1, 3);
    numbers_down(s, "%02d", 16, 31, 21, 3);
    numbers_down(s, "%01d", 1, 6, 41, 2);
    numbers_down(s, "%01d", 1, 8, 41, 9);
    numbers_down(s, "%01d", 1, 2, 41, 18);
    numbers_down(s, "%01d", 3, 4, 48, 18);
    numbers_down(s, "%01d", 1, 2, 54, 2);
    numbers_down(s, "%01d", 5, 6, 54, 18);
    numbers_down(s, "%01d", 7, 8, 61, 18);
    numbers_down(s, "%02d", 2, 16, 60, 2);
    numbers_down(s, "%02d", 18, 32, 67, 2);
    s.put_text("9", attr::reverse, 68, 18);
    s.put_text("0", attr::reverse, 68, 19);
    numbers_down(s, "%01d", 1, 9, 74, 4);
    numbers_down(s, "%01d", 0, 2, 74, 13);
    numbers_down(s, "%01d", 1, 4, 74, 17);
}

void draw_c_level_header(OptionRun& run) {
    from_table(run, c_level_tsw_screen);
    Screen& s = run.cx.console.screen;
    numbers_down(s, "%02d", 0, 15, 1, 3);
    numbers_down(s, "%02d", 16, 31, 37, 3);
}

void draw_alarm_header(OptionRun& run) {
    Screen& s = run.cx.console.screen;
    switch (run.def.item) {
        case OptionItem::major_alarm:
            from_table(run, major_alarm_screen);
            s.put_text(number_text("%d", run.page), attr::normal, kPageDigitColumn, 1);
            break;
        case OptionItem::minor_alarm:
            from_table(run, minor_alarm_screen);
            break;
        default:
            from_table(run, db_error_npr_screen);
            break;
    }
    s.put_text("CLEAR", attr::normal, kClearColumn, 25);
}

}  // namespace e7700
