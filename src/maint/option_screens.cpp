// SPDX-License-Identifier: MIT
// The nine Option screens as one family: their descriptions, the monitor loop that shows one,
// and the reading that walks a description.
#include "maint/option_screens.h"

#include "console/messages.h"
#include "maint/detail/option_family.h"
#include "maint/option_units.h"

namespace e7700 {
namespace {

// Describes each Option screen as a table row and runs it with one loop. option_screen polls the
// keys, then acts on run.state: a reading goes to read_screen, while a unit, page or clear request
// ends in redraw, which puts the state back to idle. read_screen runs the row's optional first
// step, its layouts in order and its optional last step, and stops at the first that fails. The
// rows must stay in menu order, since option_screen_def finds them by position.
constexpr int kClearKey = 3, kContKey = 6, kReadKey = 7;

using T = OptionTable;

// Each row gives the table, a byte offset into it, the bytes to add per page and the layout. Both
// parts here come from one table, the second 512 bytes in.
const std::array<LayoutReading, 2> kTswResourceLayouts = {{
    {T::rsc_tsw, 0, 0, layout::rsc_tsw},
    {T::rsc_tsw, 512, 0, layout::resources},
}};
const std::array<LayoutReading, 2> kCoDoorLayouts = {{
    {T::cm_top, 4352, 0, layout::co_lines},
    {T::cm_top, 5168, 0, layout::doors},
}};
// Page 1 reads the extensions 384 bytes further on, while the step of 0 makes the CO lines read
// from the same address on both pages.
const std::array<LayoutReading, 2> kGcmLayouts = {{
    {T::gcm_ext_top, 0, 384, layout::gcm_extensions},
    {T::gcm_co_top, 0, 0, layout::gcm_co_lines},
}};
const std::array<LayoutReading, 1> kCLevelLayouts = {{{T::c_level_tsw, 0, 0, layout::c_level_tsw}}};
// A page is 368 bytes, or 184 words, so the four pages fill 736 words and the last starts at byte
// 1104.
const std::array<LayoutReading, 1> kMajorLayouts = {
    {{T::major_alarm, 0, 368, layout::major_alarm}}};
const std::array<LayoutReading, 1> kMinorLayouts = {{{T::minor_alarm, 0, 0, layout::minor_alarm}}};
const std::array<LayoutReading, 2> kDbErrorLayouts = {{
    {T::db_error_map, 0, 0, layout::db_error_map},
    {T::npr_counter, 0, 0, layout::npr_counter},
}};

// The whole log: four pages and the pointer and cause words after them.
constexpr std::array<ClearArea, 1> kMajorClear = {{{T::major_alarm, 738}}};
constexpr std::array<ClearArea, 1> kMinorClear = {{{T::minor_alarm, 161}}};
// The count word belongs to no layout of this screen, but it is cleared along with the two areas
// that do.
constexpr std::array<ClearArea, 3> kDbErrorClear = {{
    {T::db_error_count, 1},
    {T::db_error_map, 5},
    {T::npr_counter, 10},
}};

// Layouts are defined in their own file, so these tables are initialised at start-up.
const std::array<OptionScreenDef, 9> kOptionScreens = {{
    {OptionItem::tsw_resource,
     1,
     {"TSW,RESOURCE"},
     draw_tsw_resource_header,
     nullptr,
     kTswResourceLayouts,
     read_tsw_resource_counts,
     {}},
    {OptionItem::cm_ext_link,
     2,
     {"CM EXT LINK -MAIN PORT-", "CM EXT LINK -SUB PORT-"},
     draw_cm_ext_header,
     nullptr,
     {},
     read_cm_ext_records,
     {}},
    {OptionItem::cm_ext_cct,
     2,
     {"CM EXT CCT -MAIN PORT-", "CM EXT CCT -SUB PORT-"},
     draw_cm_ext_header,
     nullptr,
     {},
     read_cm_ext_records,
     {}},
    {OptionItem::cm_co_door,
     1,
     {"CM CO/DOOR LINK CCT"},
     draw_cm_co_door_header,
     nullptr,
     kCoDoorLayouts,
     nullptr,
     {}},
    {OptionItem::gcm, 2, {"GCM", "GCM"}, draw_gcm_header, nullptr, kGcmLayouts, nullptr, {}},
    {OptionItem::c_level_tsw,
     1,
     {"C LEVEL TSW"},
     draw_c_level_header,
     nullptr,
     kCLevelLayouts,
     nullptr,
     {}},
    {OptionItem::major_alarm,
     4,
     {"MAJOR ALARM", "MAJOR ALARM", "MAJOR ALARM", "MAJOR ALARM"},
     draw_alarm_header,
     nullptr,
     kMajorLayouts,
     read_major_alarm_status,
     kMajorClear},
    {OptionItem::minor_alarm,
     1,
     {"MINOR ALARM"},
     draw_alarm_header,
     nullptr,
     kMinorLayouts,
     nullptr,
     kMinorClear},
    {OptionItem::db_error_npr,
     1,
     {"DB ERROR & NPR COUNTER"},
     draw_alarm_header,
     read_db_error_count,
     kDbErrorLayouts,
     nullptr,
     kDbErrorClear},
}};

// Going idle here also ends a continuous reading: after a unit or page change the values stay
// blank until a new reading is requested.
void redraw(OptionRun& run) {
    draw_screen_header(run);
    run.state = MonitorState::idle;
}

// Zeroes each clear area of the screen in the unit on show. The label stays lit while the writes
// run; a screen without clear areas writes nothing but still returns to page 0.
void clear_screen_area(OptionRun& run) {
    highlight_key_label(run.cx.console, kClearKey, true);
    for (const ClearArea& area : run.def.clear_areas)
        clear_pbx_area(run, run.cx.state.address(area.table), area.words, 0, run.unit);
    highlight_key_label(run.cx.console, kClearKey, false);
    run.page = 0;  // the alarm pages are empty now
}

// A reading in the state the loop found; READ goes back to idle afterwards, CONT stays.
void reading(OptionRun& run) {
    // Chosen before the reading and kept, because the state may change while the reading polls the
    // keys, and the label switched off must be the one that was lit.
    const int key = run.state == MonitorState::continuous ? kContKey : kReadKey;
    highlight_key_label(run.cx.console, key, true);
    read_screen(run, run.unit, run.page);
    highlight_key_label(run.cx.console, key, false);
    // Only an unchanged read_once falls back to idle, whether or not the reading was complete; a
    // request that came in meanwhile is kept for the loop to serve.
    if (run.state == MonitorState::read_once) run.state = MonitorState::idle;
}

// A request already made (a unit, page or clear) is served without waiting first.
int seconds_to_wait(const OptionRun& run) {
    // The states left out are requests, and get a poll with no wait.
    const bool waiting_state =
        run.state == MonitorState::idle || run.state == MonitorState::continuous;
    return waiting_state ? run.wait : 0;
}

}  // namespace

// The index is the menu number less 2, so gcm, item 6, is row 4. The item must lie between
// kFirstOptionItem and kLastOptionItem, as nothing checks it here.
const OptionScreenDef& option_screen_def(OptionItem item) {
    return kOptionScreens[static_cast<std::size_t>(item) -
                          static_cast<std::size_t>(kFirstOptionItem)];
}

// False when any step failed or was stopped; the steps after it are then not run. A null `before`
// or `after` counts as done.
bool read_screen(OptionRun& run, int unit, int page) {
    const OptionScreenDef& def = run.def;
    if (def.before && !def.before(run, unit, page)) return false;
    for (const LayoutReading& r : def.layouts) {
        // For page 2 of the major alarm this is the table's start plus 2 * 368 = 736 bytes.
        const std::uint32_t address = run.cx.state.address(r.table) + r.offset +
                                      r.page_step * static_cast<std::uint32_t>(page);
        if (!render_layout(run, address, r.layout, unit)) return false;
    }
    return !def.after || def.after(run, unit, page);
}

// The poll comes before the state is served, so a continuous screen waits ahead of each reading,
// and a request made during the wait is handled in the same pass.
void option_screen(EngineeringContext& cx, OptionItem item) {
    OptionRun run{cx, option_screen_def(item)};
    redraw(run);
    for (;;) {
        poll_monitor_keys(run, seconds_to_wait(run));
        switch (run.state) {
            case MonitorState::idle:
                break;
            case MonitorState::continuous:
            case MonitorState::read_once:
                reading(run);
                break;
            case MonitorState::unit_changed:
                // The new unit is shown from its first page.
                run.page = 0;
                redraw(run);
                break;
            case MonitorState::page_changed:
                // Wraps after the last page: 3 goes back to 0 on a four-page screen, and a
                // one-page screen stays at 0.
                run.page = (run.page + 1) % run.def.pages;
                redraw(run);
                break;
            case MonitorState::clear_requested:
                clear_screen_area(run);
                // Also leaves the clear_requested state, which the next pass would otherwise find
                // again and clear a second time.
                redraw(run);
                break;
            case MonitorState::leave:
                cx.console.screen.cursor_visible(true);  // the menu's entry shows it again
                return;
        }
    }
}

}  // namespace e7700
