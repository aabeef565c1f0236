// SPDX-License-Identifier: MIT
// What the Option screens share: the monitor state of a screen being shown, its key handler,
// the layout renderer, the screen descriptions and their headers and readings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "maint/memory_space.h"
#include "maint/option_layouts.h"
#include "maint/option_screens.h"

namespace e7700 {

enum class MonitorState : int {
    idle = 0,
    continuous = 1,  // CONT: read again after every wait
    read_once = 2,   // READ
    unit_changed = 3,
    page_changed = 4,
    clear_requested = 5,
    leave = -1,
};

struct OptionScreenDef;

// One screen being shown (or dumped).
struct OptionRun {
    EngineeringContext& cx;
    const OptionScreenDef& def;
    MonitorState state = MonitorState::idle;
    int wait = 5;  // seconds between readings in continuous mode
    int unit = 0;
    int page = 0;
    // The MAIL and POOL values TSW,RESOURCE read last, for its peak reset.
    std::uint16_t mail_current = 0;
    std::array<std::uint16_t, 5> pool_current{};
};

// Whether a reading may go on after the keys were looked at.
enum class Keys { go_on, stop };

// Handles the key that comes within `seconds` changes of the clock's seconds value (none
// awaited with 0) and every key already waiting. Stop on STOP, EXIT, or a leave pending.
Keys poll_monitor_keys(OptionRun& run, int seconds);

// A part of a reading: false when it ended the reading (a failure shown, or stopped).
using ReadingStep = bool (*)(OptionRun& run, int unit, int page);

// A layout read from a table's start address + offset + page × page_step.
struct LayoutReading {
    OptionTable table;
    std::uint32_t offset;
    std::uint32_t page_step;
    Layout layout;
};

// An area CLEAR overwrites with zero words.
struct ClearArea {
    OptionTable table;
    std::uint16_t words;
};

struct OptionScreenDef {
    OptionItem item;
    int pages;
    std::array<std::string_view, 4> dump_names;  // by page
    void (*draw_header)(OptionRun& run);
    ReadingStep before;  // or nullptr
    std::span<const LayoutReading> layouts;
    ReadingStep after;                       // or nullptr
    std::span<const ClearArea> clear_areas;  // empty where CLEAR does nothing
};

const OptionScreenDef& option_screen_def(OptionItem item);

// The header of the screen for the run's unit and page, the cursor hidden, then the unit role.
void draw_screen_header(OptionRun& run);
// Reads and paints one screen; false when the reading did not come to its end.
bool read_screen(OptionRun& run, int unit, int page);

// Reads the layout's words in blocks of 124 from the address and paints them. False, without
// painting, when a read failed ("Communication error"), memory was short ("Internal memory
// error") or the keys stopped it.
bool render_layout(OptionRun& run, std::uint32_t address, Layout layout, int unit);
// Paints one layout entry with its words.
void paint_entry(Screen& screen, const LayoutEntry& entry, std::span<const std::uint16_t> words);
// "['yy.Mon.dd DAY hh:mm:ss AM]", or empty when all four words are 0.
std::string alarm_time_stamp(std::uint16_t t0, std::uint16_t t1, std::uint16_t t2,
                             std::uint16_t t3);

// `count` words from the address (0 for words past the 24-bit space, which are not asked for);
// nothing when the PBX did not give them.
std::optional<std::vector<std::uint16_t>> read_words(OptionRun& run, std::uint32_t address,
                                                     std::uint16_t count, int unit);
// Overwrites PBX memory with the value in blocks of 124 words; the results are not examined.
void clear_pbx_area(OptionRun& run, std::uint32_t address, std::uint16_t words, std::uint16_t value,
                    int unit);

// The headers drawn by code, and the readings beside the layouts.
void draw_cm_ext_header(OptionRun& run);
void draw_cm_co_door_header(OptionRun& run);
void draw_gcm_header(OptionRun& run);
void draw_tsw_resource_header(OptionRun& run);
void draw_c_level_header(OptionRun& run);
void draw_alarm_header(OptionRun& run);  // MAJOR ALARM, MINOR ALARM, DB ERROR & NPR COUNTER
bool read_cm_ext_records(OptionRun& run, int unit, int page);
bool read_tsw_resource_counts(OptionRun& run, int unit, int page);
bool read_major_alarm_status(OptionRun& run, int unit, int page);
bool read_db_error_count(OptionRun& run, int unit, int page);

// "%04X" of a word.
std::string hex_word(std::uint16_t word);

}  // namespace e7700
