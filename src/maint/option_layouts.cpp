// SPDX-License-Identifier: MIT
// Layout tables, by the screens they fill. The regular ones are built by small functions so
// that each reads as its pattern: columns in the order the words come, rows going down.
#include "maint/option_layouts.h"

#include <array>

namespace e7700 {
namespace {

constexpr LayoutEntry entry(int words, int column, int row, CellType type) {
    return {static_cast<std::uint8_t>(words), static_cast<std::uint8_t>(column),
            static_cast<std::uint8_t>(row), type};
}

// A: 16 entries of 8 words as byte pairs from row 3; the entries alternate between the left
// block (slots 00-15, columns 3, 5 ... 17) and the right block (slots 16-31, columns 23 ... 37).
constexpr std::array<LayoutEntry, 16> rsc_tsw_entries() {
    std::array<LayoutEntry, 16> a{};
    for (int i = 0; i < 16; ++i)
        a[i] = entry(8, (i % 2 == 0 ? 3 : 23) + 2 * (i / 2), 3, CellType::byte_pairs);
    return a;
}

constexpr std::array kResources = {
    entry(6, 42, 2, CellType::column),  entry(8, 42, 9, CellType::column),
    entry(15, 49, 2, CellType::column), entry(4, 75, 17, CellType::column),
    entry(3, 55, 2, CellType::column),  entry(2, 0, 0, CellType::skipped),
    entry(1, 75, 2, CellType::column),  entry(12, 75, 4, CellType::column),
    entry(2, 55, 9, CellType::column),  entry(1, 55, 12, CellType::column),
    entry(15, 62, 2, CellType::column), entry(15, 69, 2, CellType::column),
    entry(1, 55, 14, CellType::column), entry(1, 55, 16, CellType::column),
    entry(2, 42, 18, CellType::column), entry(2, 49, 18, CellType::column),
    entry(2, 55, 18, CellType::column), entry(2, 62, 18, CellType::column),
    entry(2, 69, 18, CellType::column),
};

// C and D: per circuit record of 34 words: word 0 on row 1, words 9-11 from row 2, words
// 25-33 from row 5, in columns 5 apart from `first_column`.
template <std::size_t Records>
constexpr std::array<LayoutEntry, 5 * Records> circuit_entries(int first_column) {
    std::array<LayoutEntry, 5 * Records> a{};
    for (std::size_t r = 0; r < Records; ++r) {
        const int k = first_column + 5 * static_cast<int>(r);
        a[5 * r + 0] = entry(1, k, 1, CellType::column);
        a[5 * r + 1] = entry(8, 0, 0, CellType::skipped);
        a[5 * r + 2] = entry(3, k, 2, CellType::column);
        a[5 * r + 3] = entry(13, 0, 0, CellType::skipped);
        a[5 * r + 4] = entry(9, k, 5, CellType::column);
    }
    return a;
}

// E and F: columns of 24 words from row 1, 5 apart.
template <std::size_t Columns>
constexpr std::array<LayoutEntry, Columns> gcm_entries(int first_column) {
    std::array<LayoutEntry, Columns> a{};
    for (std::size_t i = 0; i < Columns; ++i)
        a[i] = entry(24, first_column + 5 * static_cast<int>(i), 1, CellType::column);
    return a;
}

// G: 16 columns of 16 words from row 3, alternating between columns 3, 7 ... 31 (slots 00-15)
// and 39, 43 ... 67 (slots 16-31).
constexpr std::array<LayoutEntry, 16> c_level_entries() {
    std::array<LayoutEntry, 16> a{};
    for (int i = 0; i < 16; ++i)
        a[i] = entry(16, (i % 2 == 0 ? 3 : 39) + 4 * (i / 2), 3, CellType::column);
    return a;
}

// H: the mail pointer; eight mail lines (a word, then seven side by side), lines 0-3 on the
// left, 4-7 on the right; forty stack long words on rows 10-14; the registers D0-D7, A0-A5, A7
// row by row in four columns; cause, task, SR and PC; the four time words.
constexpr std::array<LayoutEntry, 80> major_alarm_entries() {
    std::array<LayoutEntry, 80> a{};
    std::size_t n = 0;
    a[n++] = entry(1, 14, 3, CellType::pointer_of_8);
    for (int line = 0; line < 8; ++line) {
        const int column = line < 4 ? 7 : 44, row = 4 + line % 4;
        a[n++] = entry(1, column, row, CellType::column);
        a[n++] = entry(7, column + 5, row, CellType::row);
    }
    for (int i = 0; i < 40; ++i) a[n++] = entry(2, 7 + 9 * (i % 8), 10 + i / 8, CellType::row);
    for (int i = 0; i < 15; ++i) a[n++] = entry(2, 7 + 12 * (i % 4), 17 + i / 4, CellType::row);
    for (int row = 17; row <= 19; ++row) a[n++] = entry(1, 58, row, CellType::column);
    a[n++] = entry(2, 58, 20, CellType::row);
    for (int row = 17; row <= 20; ++row) a[n++] = entry(1, 73, row, CellType::column);
    return a;
}

// I: the minor error pointer, then 32 entries of a code and a time stamp, entries 00-0F on
// rows 3-18 on the left, 10-1F on the right.
constexpr std::array<LayoutEntry, 65> minor_alarm_entries() {
    std::array<LayoutEntry, 65> a{};
    a[0] = entry(1, 21, 1, CellType::pointer_of_32);
    for (int i = 0; i < 32; ++i) {
        const int column = i < 16 ? 4 : 44, row = 3 + i % 16;
        a[1 + 2 * i] = entry(1, column, row, CellType::row);
        a[2 + 2 * i] = entry(4, column + 5, row, CellType::time_stamp);
    }
    return a;
}

constexpr std::array kDbErrorMap = {
    entry(1, 15, 4, CellType::binary), entry(1, 15, 5, CellType::binary),
    entry(1, 15, 6, CellType::binary), entry(1, 15, 7, CellType::binary),
    entry(1, 15, 8, CellType::binary),
};
constexpr std::array kNprCounter = {
    entry(2, 17, 13, CellType::row), entry(2, 17, 15, CellType::row),
    entry(2, 17, 17, CellType::row), entry(2, 17, 19, CellType::row),
    entry(2, 17, 21, CellType::row),
};

constexpr auto kRscTsw = rsc_tsw_entries();
constexpr auto kCoLines = circuit_entries<12>(2);
constexpr auto kDoors = circuit_entries<2>(62);
constexpr auto kGcmExtensions = gcm_entries<8>(4);
constexpr auto kGcmCoLines = gcm_entries<4>(49);
constexpr auto kCLevelTsw = c_level_entries();
constexpr auto kMajorAlarm = major_alarm_entries();
constexpr auto kMinorAlarm = minor_alarm_entries();

static_assert(layout_words(kRscTsw) == 128);
static_assert(layout_words(kResources) == 96 && kResources.size() == 19);
static_assert(layout_words(kCoLines) == 408 && layout_words(kDoors) == 68);
static_assert(layout_words(kGcmExtensions) == 192 && layout_words(kGcmCoLines) == 96);
static_assert(layout_words(kCLevelTsw) == 256);
static_assert(layout_words(kMajorAlarm) == 184);
static_assert(layout_words(kMinorAlarm) == 161);

}  // namespace

namespace layout {
constexpr Layout rsc_tsw = kRscTsw;
constexpr Layout resources = kResources;
constexpr Layout co_lines = kCoLines;
constexpr Layout doors = kDoors;
constexpr Layout gcm_extensions = kGcmExtensions;
constexpr Layout gcm_co_lines = kGcmCoLines;
constexpr Layout c_level_tsw = kCLevelTsw;
constexpr Layout major_alarm = kMajorAlarm;
constexpr Layout minor_alarm = kMinorAlarm;
constexpr Layout db_error_map = kDbErrorMap;
constexpr Layout npr_counter = kNprCounter;
}  // namespace layout

}  // namespace e7700
