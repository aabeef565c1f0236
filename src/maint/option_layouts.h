// SPDX-License-Identifier: MIT
// The layout tables of the Option screens: each entry takes the next `words` words of a reading
// and paints them at its place in the way its cell type says.
#pragma once

#include <cstdint>
#include <span>

namespace e7700 {

enum class CellType : std::uint8_t {
    skipped = 0,        // the words are passed over
    byte_pairs = 1,     // each word's bytes as two hex digits on two rows, going down
    column = 2,         // each word as four hex digits, going down
    row = 3,            // the words side by side, four hex digits each
    time_stamp = 4,     // four words of an alarm time stamp
    pointer_of_8 = 5,   // "%04X (%04X)": the word and its last entry (word - 1) AND 7
    binary = 6,         // sixteen "0"/"1", bit 15 first
    pointer_of_32 = 7,  // "%04X (%04X)": the word and (word - 1) AND 0x1F
};

struct LayoutEntry {
    std::uint8_t words;
    std::uint8_t column, row;
    CellType type;
};
using Layout = std::span<const LayoutEntry>;

// The words a layout takes from its reading.
constexpr std::size_t layout_words(Layout layout) {
    std::size_t n = 0;
    for (const LayoutEntry& e : layout) n += e.words;
    return n;
}

namespace layout {
extern const Layout rsc_tsw;         // A: 8 highways of 32 slot bytes
extern const Layout resources;       // B: the resource words at RSC TSW + 512
extern const Layout co_lines;        // C: the twelve CO line records of CM
extern const Layout doors;           // D: the two door records
extern const Layout gcm_extensions;  // E: 64 extensions of a GCM table
extern const Layout gcm_co_lines;    // F: 24 CO lines of GCM
extern const Layout c_level_tsw;     // G: 8 highways of 32 slot words
extern const Layout major_alarm;     // H: a MAJOR ALARM page
extern const Layout minor_alarm;     // I: the MINOR ALARM log
extern const Layout db_error_map;    // J
extern const Layout npr_counter;     // K
}  // namespace layout

}  // namespace e7700
