// Engineering screen layouts. Memory Read/Write shows a page of 16 rows between two rules; the
// monitor frames its four windows in the quarters of rows 3-22.
#include "forms/tables/engineering.h"

#include <array>
#include <string_view>

#include "forms/key_sets.h"
#include "forms/tables/charsets.h"

namespace e7700 {
namespace {

constexpr ScreenDef engineering_screen(int number, std::span<const ScreenItem> items,
                                       std::uint8_t key_set) {
    return {static_cast<std::uint8_t>(number), items, {}, key_set, key_sets[key_set].strip, 0};
}

// --- Memory Read/Write (46) ----------------------------------------------------------------
constexpr std::string_view kRule = "-------------------------------------------------";
static_assert(kRule.size() == 49);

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
constexpr int kAddressCount = 13, kFirstAddressRow = 6, kAddressFieldColumn = 46;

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

constexpr std::array<FieldDef, kAddressCount> address_fields() {
    std::array<FieldDef, kAddressCount> fields{};
    for (int i = 0; i < kAddressCount; ++i) fields[i] = address_field(kFirstAddressRow + i);
    return fields;
}
constexpr auto kAddressFields = address_fields();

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

}  // namespace

constexpr ScreenDef memory_read_write_screen = engineering_screen(
    screen_number::memory_read_write, kReadWriteItems, key_set_id::memory_read_write);
constexpr ScreenDef memory_monitor_screen =
    engineering_screen(screen_number::memory_monitor, kMonitorItems, key_set_id::memory_monitor);
constexpr ScreenDef address_setting_screen = {screen_number::address_setting,
                                              kAddressItems,
                                              kAddressFields,
                                              key_set_id::exit_only,
                                              key_sets[key_set_id::exit_only].strip,
                                              kAddressTextWidth + 1};

}  // namespace e7700
