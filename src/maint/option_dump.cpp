// SPDX-License-Identifier: MIT
#include "maint/option_dump.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "console/messages.h"
#include "console/print_file.h"
#include "maint/detail/option_family.h"
#include "maint/option_units.h"

namespace e7700 {
namespace {

// Walks the Option screens in item order and, for each unit and page, draws the screen, reads it
// and appends its rows to the print file under a heading. The master query and the address table
// come first, because the roles in the headings and the addresses of the readings rest on them. A
// single Dumped::end from a page ends all three loops, and the cursor is shown again whichever way
// the dump ended.
constexpr int kReadKey = 7;
constexpr int kLastDumpedRow = 23;  // rows 0-23: the key strip is not printed

// The print file's lines end with CR LF, the headings' empty lines too.
constexpr std::string_view kNewLine = "\r\n";

std::string dump_heading(const Console& console) {
    const std::time_t now = console.clock.wall_now();
    std::tm t{};
    localtime_r(&now, &t);
    char date[48], time[48];
    // tm_mon counts from 0 and tm_year from 1900, so a year held as 105 prints as 05.
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", t.tm_mon + 1, t.tm_mday, t.tm_year % 100);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    std::string text(kNewLine);
    text.append(kNewLine).append("Option All Dump  DATE = ").append(date);
    text.append(", TIME = ").append(time).append(kNewLine).append(kNewLine);
    return text;
}

std::string page_heading(std::string_view name, std::string_view role) {
    std::string text(kNewLine);
    text.append(kNewLine).append(name).append(" (").append(role).append(")");
    text.append(kNewLine).append(kNewLine);
    return text;
}

enum class Dumped { page, end };

Dumped dump_page(EngineeringContext& cx, const OptionScreenDef& def, int unit, int page) {
    OptionRun run{cx, def};
    run.unit = unit;
    run.page = page;
    draw_screen_header(run);
    highlight_key_label(cx.console, kReadKey, true);
    read_screen(run, unit, page);
    highlight_key_label(cx.console, kReadKey, false);
    // The key handler sets leave on F8. Testing it before the heading is appended keeps a page cut
    // short by F8 out of the print file.
    if (run.state == MonitorState::leave) return Dumped::end;
    const auto name = def.dump_names[static_cast<std::size_t>(page)];
    // The role comes from the unit asked for, not from run.unit, which F2 can flip while the keys
    // are polled.
    if (!append_print_text(cx.console, page_heading(name, unit_role(cx.state, unit))))
        return Dumped::end;
    if (!print_screen_rows(cx.console, 0, kLastDumpedRow)) return Dumped::end;
    return Dumped::page;
}

void dump_screens(EngineeringContext& cx) {
    if (!query_master_unit(cx.link, cx.state)) return;
    read_address_table(cx.link, cx.state);
    if (!append_print_text(cx.console, dump_heading(cx.console))) return;
    // With both units, a screen of two pages is dumped as unit 0 page 0, unit 0 page 1, unit 1
    // page 0, unit 1 page 1.
    const int units = cx.state.option_units == OptionUnits::both ? 2 : 1;
    for (int item = static_cast<int>(kFirstOptionItem); item <= static_cast<int>(kLastOptionItem);
         ++item) {
        const OptionScreenDef& def = option_screen_def(static_cast<OptionItem>(item));
        for (int unit = 0; unit < units; ++unit)
            for (int page = 0; page < def.pages; ++page)
                if (dump_page(cx, def, unit, page) == Dumped::end) return;
    }
}

}  // namespace

void option_all_dump_item(EngineeringContext& cx) {
    // The strip under the question offers F8 EXIT: F8 and Esc answer N.
    if (ask_yes_no_or_exit(cx.console, question::are_you_ready) == kYes) option_all_dump(cx);
}

void option_all_dump(EngineeringContext& cx) {
    dump_screens(cx);
    cx.console.screen.cursor_visible(true);  // the screens hid it; the menu's entry shows it
}

}  // namespace e7700
