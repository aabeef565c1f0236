// SPDX-License-Identifier: MIT
// Engineering screen layouts. Memory Read/Write shows a page of 16 rows between two rules; the
// monitor frames its four windows in the quarters of rows 3-22.
#include "forms/tables/engineering.h"

#include <array>
#include <string_view>

#include "forms/key_sets.h"
#include "forms/tables/charsets.h"

namespace e7700 {
namespace {

// Builds a display-only screen: no fields, a cell stride of 0 and the key strip that belongs to
// the same key set. The items are held as a span, so the caller's array must outlive the screen;
// the tables here are namespace-scope constants. The cast is needed because brace initialization
// rejects narrowing an int parameter, and the number must fit in 8 bits.
constexpr ScreenDef engineering_screen(int number, std::span<const ScreenItem> items,
                                       std::uint8_t key_set) {
    return {static_cast<std::uint8_t>(number), items, {}, key_set, key_sets[key_set].strip, 0};
}

// --- Memory Read/Write (46) ----------------------------------------------------------------
constexpr std::string_view kRule = "-------------------------------------------------";
// Drawn from column 16, 49 characters end at column 64. The check catches a miscounted dash, which
// would move the right end of both rules.
static_assert(kRule.size() == 49);

// There is no closing item::fields() in this table, as engineering_screen gives the screen no
// fields.
constexpr std::array kReadWriteItems = {
    item::text(1, 1, "Memory Read/Write"), item::text(3, 3, "System = "), item::text(16, 4, kRule),
    item::text(17, 5, "ADDRESS"),          item::text(43, 5, "DATA"),     item::text(16, 6, kRule),
};

// --- Memory Online Monitor (47) ------------------------------------------------------------
constexpr std::array kMonitorItems = {
    item::text(1, 1, "Memory Online Monitor"),
    item::box(1, 3),
    item::corner(40, 12),
    item::box(41, 3),
    item::corner(80, 12),
    item::box(1, 13),
    item::corner(40, 22),
    item::box(41, 13),
    item::corner(80, 22),
    item::text(3, 4, "[1]"),
    item::text(43, 4, "[2]"),
    item::text(3, 14, "[3]"),
    item::text(43, 14, "[4]"),
};

// --- Address Setting (49) ------------------------------------------------------------------
constexpr std::uint8_t kEngineeringHelp = 99;  // help page 99, item 0: F4 shows nothing
// Thirteen fields from row 6 end on row 18, the same rows as the labels in kAddressItems. Changing
// the count or first row means moving those labels as well.
constexpr int kAddressCount = 13, kFirstAddressRow = 6, kAddressFieldColumn = 46;

// Builds one hexadecimal entry at the common column; only the row differs between addresses.
// Members not assigned here keep their value-initialized state, and that is how help_item stays 0,
// as kEngineeringHelp requires.
constexpr FieldDef address_field(int row) {
    FieldDef f{};
    f.type = FieldType::bracketed_entry;
    f.entry_column = kAddressFieldColumn;
    f.entry_row = static_cast<std::uint8_t>(row);
    f.width = kAddressTextWidth;
    f.charset = charset::hexadecimal;
    f.prompt = prompt::address;
    f.help_page = kEngineeringHelp;
    return f;
}

// The array index is the field index and also the label number less one: field 0 on row 6 stands
// beside "1.RSC TSW", field 12 on row 18 beside "13.NPR COUNTER". Reordering labels therefore
// changes which address a field appears to hold.
constexpr std::array<FieldDef, kAddressCount> address_fields() {
    std::array<FieldDef, kAddressCount> fields{};
    for (int i = 0; i < kAddressCount; ++i) fields[i] = address_field(kFirstAddressRow + i);
    return fields;
}
// Kept as a namespace-scope constant so that address_setting_screen can refer to the fields for
// the whole run of the program.
constexpr auto kAddressFields = address_fields();

// Labels 10 to 13 start one column further left, at 29 instead of 30, so that all the periods line
// up in column 31.
constexpr std::array kAddressItems = {
    item::text(1, 1, "Address Setting"),
    item::text(30, 6, "1.RSC TSW"),
    item::text(30, 7, "2.CM TOP"),
    item::text(30, 8, "3.GCM EXT TOP"),
    item::text(30, 9, "4.GCM CO TOP"),
    item::text(30, 10, "5.MAIL MEMORY"),
    item::text(30, 11, "6.POOL MEMORY"),
    item::text(30, 12, "7.PEAK MEMORY"),
    item::text(30, 13, "8.C LEVEL TSW"),
    item::text(30, 14, "9.MAJOR ALARM"),
    item::text(29, 15, "10.MINOR ALARM"),
    item::text(29, 16, "11.DB ERROR CNT"),
    item::text(29, 17, "12.DB ERROR MAP"),
    item::text(29, 18, "13.NPR COUNTER"),
    item::fields(),
};

// --- The Option screens from tables (50-54) -----------------------------------------------
// Labels beside what the readings paint: highway numbers over the time switches, the names of
// the pool counts, registers and counters. The row and slot numbers are drawn by the screens.
constexpr std::array kTswResourceItems = {
    item::text(3, 1, "RSC TSW"),         item::text(41, 1, "RESOURCE"),
    item::text(3, 2, "0 1 2 3 4 5 6 7"), item::text(23, 2, "0 1 2 3 4 5 6 7"),
    item::text(1, 19, "MAIL"),           item::text(1, 20, "POOL1"),
    item::text(1, 21, "POOL2"),          item::text(1, 22, "POOL3"),
    item::text(1, 23, "POOL4"),          item::text(1, 24, "POOL5"),
    item::text(12, 19, "USE"),           item::text(12, 20, "USE"),
    item::text(12, 21, "USE"),           item::text(12, 22, "USE"),
    item::text(12, 23, "USE"),           item::text(12, 24, "USE"),
    item::text(24, 19, "PEAK"),          item::text(24, 20, "PEAK"),
    item::text(24, 21, "PEAK"),          item::text(24, 22, "PEAK"),
    item::text(24, 23, "PEAK"),          item::text(24, 24, "PEAK"),
    item::text(36, 22, "COUNT"),
};

// The digits are four columns apart, so number n stands at column 3 + 4n in the left half and 39 +
// 4n in the right: 7 is at 31 and 67. Values painted beneath them need the same spacing.
constexpr std::array kCLevelItems = {
    item::text(1, 1, "C LEVEL TSW"),
    item::text(3, 2, "0   1   2   3   4   5   6   7"),
    item::text(39, 2, "0   1   2   3   4   5   6   7"),
};

// Register labels run four to a row, 12 columns apart: D5 is at column 4 + 12 * 1 = 16 on row 18.
// The address registers follow the same pattern from row 19 but skip A6, so the seventh position,
// column 28 of row 20, is A7. Slot and register number agree only up to A5.
constexpr std::array kMajorAlarmItems = {
    item::text(1, 1, "MAJOR ALARM"),  item::text(13, 1, "POINTER"),
    item::text(41, 1, "CAUSE"),       item::text(72, 1, "PAGE"),
    item::text(1, 3, "MAIL POINTER"), item::text(4, 4, "L0"),
    item::text(4, 5, "L1"),           item::text(4, 6, "L2"),
    item::text(4, 7, "L3"),           item::text(41, 4, "L4"),
    item::text(41, 5, "L5"),          item::text(41, 6, "L6"),
    item::text(41, 7, "L7"),          item::text(1, 9, "STACK"),
    item::text(1, 16, "REGISTER"),    item::text(4, 17, "D0"),
    item::text(16, 17, "D1"),         item::text(28, 17, "D2"),
    item::text(40, 17, "D3"),         item::text(4, 18, "D4"),
    item::text(16, 18, "D5"),         item::text(28, 18, "D6"),
    item::text(40, 18, "D7"),         item::text(4, 19, "A0"),
    item::text(16, 19, "A1"),         item::text(28, 19, "A2"),
    item::text(40, 19, "A3"),         item::text(4, 20, "A4"),
    item::text(16, 20, "A5"),         item::text(28, 20, "A7"),
    item::text(52, 17, "CAUSE"),      item::text(52, 18, "TASK"),
    item::text(52, 19, "SR"),         item::text(52, 20, "PC"),
    item::text(70, 17, "T0"),         item::text(70, 18, "T1"),
    item::text(70, 19, "T2"),         item::text(70, 20, "T3"),
    item::text(38, 22, "ALARM TIME"),
};

// Entry numbers in hexadecimal, so index 16 reads "10" and index 31 "1F". The size is stated, not
// deduced: a missing literal would compile and leave an empty label at the end.
constexpr std::array<std::string_view, 32> kLogLines = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "0A", "0B", "0C", "0D", "0E", "0F",
    "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "1A", "1B", "1C", "1D", "1E", "1F"};

// Both the number of headings listed in minor_alarm_items and the index where the entry numbers
// begin. The two must change together: a larger value leaves default items between them, a smaller
// one no longer fits the list.
constexpr int kMinorLabels = 8;
constexpr std::array<ScreenItem, kMinorLabels + 32> minor_alarm_items() {
    std::array<ScreenItem, kMinorLabels + 32> a = {
        item::text(1, 1, "MINOR ALARM"), item::text(13, 1, "POINTER"), item::text(1, 2, "NO"),
        item::text(4, 2, "CODE"),        item::text(9, 2, "TIME"),     item::text(41, 2, "NO"),
        item::text(44, 2, "CODE"),       item::text(49, 2, "TIME"),
    };
    // Splits the 32 entries into two blocks of 16 on rows 3-18. Entry 15 (0F) lands at column 1 of
    // row 18, entry 16 (10) at column 41 of row 3, and entry 31 fills a[39], the last element.
    for (int i = 0; i < 32; ++i)
        a[kMinorLabels + i] = item::text(i < 16 ? 1 : 41, 3 + i % 16, kLogLines[i]);
    return a;
}
constexpr auto kMinorAlarmItems = minor_alarm_items();

// The bit heading runs from F at column 15 down to 0 at column 30, so bit b belongs at column 30 -
// b. Map n is on row 3 + n, while the NPR counters take every second row, 11 + 2n, which puts NPR
// 5 on row 21.
constexpr std::array kDbErrorItems = {
    item::text(1, 1, "DB ERROR COUNT"),
    item::text(1, 3, "DB ERROR MAP"),
    item::text(15, 3, "FEDCBA9876543210"),
    item::text(3, 4, "MAP 1"),
    item::text(3, 5, "MAP 2"),
    item::text(3, 6, "MAP 3"),
    item::text(3, 7, "MAP 4"),
    item::text(3, 8, "MAP 5"),
    item::text(1, 11, "NPR COUNTER"),
    item::text(3, 13, "NPR 1"),
    item::text(3, 15, "NPR 2"),
    item::text(3, 17, "NPR 3"),
    item::text(3, 19, "NPR 4"),
    item::text(3, 21, "NPR 5"),
};

}  // namespace

// The earlier extern declarations in engineering.h are what make these constexpr screens visible
// to other translation units.
constexpr ScreenDef memory_read_write_screen = engineering_screen(
    screen_number::memory_read_write, kReadWriteItems, key_set_id::memory_read_write);
constexpr ScreenDef memory_monitor_screen =
    engineering_screen(screen_number::memory_monitor, kMonitorItems, key_set_id::memory_monitor);
constexpr ScreenDef tsw_resource_screen =
    engineering_screen(screen_number::tsw_resource, kTswResourceItems, key_set_id::dump);
constexpr ScreenDef c_level_tsw_screen =
    engineering_screen(screen_number::c_level_tsw, kCLevelItems, key_set_id::dump);
// This dump screen uses paged_dump instead of dump, in keeping with the PAGE heading in its items;
// its strip follows from the same key set.
constexpr ScreenDef major_alarm_screen =
    engineering_screen(screen_number::major_alarm, kMajorAlarmItems, key_set_id::paged_dump);
constexpr ScreenDef minor_alarm_screen =
    engineering_screen(screen_number::minor_alarm, kMinorAlarmItems, key_set_id::dump);
// Only F8 ends its page loop, but it shows the strip of the other dump screens.
constexpr ScreenDef db_error_npr_screen = {screen_number::db_error_npr,
                                           kDbErrorItems,
                                           {},
                                           key_set_id::exit_only,
                                           key_sets[key_set_id::dump].strip,
                                           0};
// Written out because engineering_screen can supply neither fields nor a cell stride. The stride
// is one more than the text width, leaving a spare byte in each of the 13 cells. No initial cells
// are given, so that member keeps its default.
constexpr ScreenDef address_setting_screen = {screen_number::address_setting,
                                              kAddressItems,
                                              kAddressFields,
                                              key_set_id::exit_only,
                                              key_sets[key_set_id::exit_only].strip,
                                              kAddressTextWidth + 1};

}  // namespace e7700
