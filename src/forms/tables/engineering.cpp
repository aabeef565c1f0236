// Engineering screen layouts. Memory Read/Write shows a page of 16 rows between two rules; the
// monitor frames its four windows in the quarters of rows 3-22.
#include "forms/tables/engineering.h"

#include <array>
#include <string_view>

#include "forms/key_sets.h"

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

}  // namespace

constexpr ScreenDef memory_read_write_screen = engineering_screen(
    screen_number::memory_read_write, kReadWriteItems, key_set_id::memory_read_write);
constexpr ScreenDef memory_monitor_screen =
    engineering_screen(screen_number::memory_monitor, kMonitorItems, key_set_id::memory_monitor);

}  // namespace e7700
