// SPDX-License-Identifier: MIT
// The units of the PBX, a master and an optional slave: which of them the system data covers
// (the image word system_configuration) and which unit's rows a page shows (current_unit). The
// rules that follow from them (which conditional fields are dashed, which pages a screen
// shows and lists, which numbers a COPY range may name) all start from these few words.
#pragma once

#include <cstdint>

namespace e7700 {

// The units the data covers; the values are those of the image word.
enum class SystemConfiguration : std::uint16_t { master_only = 0, slave_only = 1, both = 2 };

// A unit; the values are those of the image word current_unit.
enum class Unit : std::uint16_t { master = 0, slave = 1 };

// The configuration a stored word names. A word of any other value (a damaged file may hold
// one) covers both units, so that nothing of the data is hidden.
constexpr SystemConfiguration configuration_of(std::uint16_t word) {
    switch (word) {
        case 0:
            return SystemConfiguration::master_only;
        case 1:
            return SystemConfiguration::slave_only;
        default:
            return SystemConfiguration::both;
    }
}

constexpr Unit unit_of(std::uint16_t word) {
    return word == 0 ? Unit::master : Unit::slave;
}

// Whether the data covers the unit.
constexpr bool covers(SystemConfiguration configuration, Unit unit) {
    switch (configuration) {
        case SystemConfiguration::master_only:
            return unit == Unit::master;
        case SystemConfiguration::slave_only:
            return unit == Unit::slave;
        case SystemConfiguration::both:
            break;
    }
    return true;
}

// What the form engine needs to know of the units while it draws and edits a page.
struct UnitRules {
    SystemConfiguration configuration = SystemConfiguration::both;
    Unit current_unit = Unit::master;
};

// A run of pages, counted from 0.
struct PageRange {
    int first;
    int count;

    constexpr bool holds(int page) const { return page >= first && page < first + count; }
    constexpr int last() const { return first + count - 1; }
};

// The pages of the units the data covers, of `pages` pages in all whose first half shows the
// master unit and the second half the slave unit.
constexpr PageRange pages_of_units(SystemConfiguration configuration, int pages) {
    const int half = pages / 2;
    switch (configuration) {
        case SystemConfiguration::master_only:
            return {0, half};
        case SystemConfiguration::slave_only:
            return {half, pages - half};
        case SystemConfiguration::both:
            break;
    }
    return {0, pages};
}

// The unit whose rows page `page` of `pages` shows (first half master, second half slave).
constexpr Unit unit_of_page(int page, int pages) {
    return pages > 0 && page * 2 >= pages ? Unit::slave : Unit::master;
}

}  // namespace e7700
