// SPDX-License-Identifier: MIT
// Where the parts of the compound fields stand: in the cell (position) and on screen (offset
// from the field's option position). Shared by the drawing and the compound editors.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

#include "forms/screen_def.h"
#include "forms/tables/charsets.h"

namespace e7700::detail {

// The leading choice digit of types 5, 9, 10, 11 and 15: 1 for "1", else 0.
inline int choice_of(std::span<const char> cell) {
    return !cell.empty() && cell[0] == '1';
}

inline constexpr std::size_t kNumberPosition = 2;

// The number of an option-with-number field and the option cells reversed while it is edited.
struct NumberPart {
    std::size_t width;
    int offset;
    int label_last;  // X ... X + label_last are reversed
};
inline constexpr NumberPart number_part(FieldType type) {
    return type == FieldType::option_jack ? NumberPart{2, 5, 3} : NumberPart{4, 4, 2};
}

struct TimePart {
    std::size_t position;
    int offset;
    bool am_pm;
};
inline constexpr TimePart kTimeOfDayParts[] = {{2, 1, false}, {5, 4, false}, {8, 7, true}};
inline constexpr TimePart kHourParts[] = {{2, 1, false}, {5, 8, true}};
inline constexpr std::span<const TimePart> time_parts(FieldType type) {
    if (type == FieldType::time_of_day) return kTimeOfDayParts;
    return kHourParts;
}
inline constexpr std::string_view am_pm_text(char digit) {
    return digit == '1' ? "PM" : "AM";
}

// A sub-field of a flexible key.
struct KeyPart {
    std::size_t position;  // in the cell
    std::size_t width;
    int offset;  // on screen
    CharSet charset;
    int label_first, label_last;  // option cells reversed while it is edited; -1: none
};
inline constexpr int kLastKeyKind = 10;
inline constexpr std::size_t kKeyTextPosition = 5;
inline constexpr std::size_t kKeyToneWidth = 16;

inline constexpr KeyPart kKeyTone = {3, 1, 14, charset::one_to_eight, 9, 12};
inline constexpr KeyPart kKeyCoLine = {5, 2, 5, charset::digits, 0, 3};
inline constexpr KeyPart kKeyGroup = {5, 1, 5, charset::one_to_eight, 0, 3};
inline constexpr KeyPart kKeyExtension = {5, 4, 13, charset::digits, 9, 11};
inline constexpr KeyPart kKeyDialString = {5, 16, 1, charset::dial_with_marks, -1, -1};

inline constexpr KeyPart kSingleCoParts[] = {kKeyCoLine, kKeyTone};
inline constexpr KeyPart kGroupCoParts[] = {kKeyGroup, kKeyTone};
inline constexpr KeyPart kLoopCoParts[] = {kKeyTone};
inline constexpr KeyPart kExtensionParts[] = {kKeyExtension};
inline constexpr KeyPart kDialParts[] = {kKeyDialString};

// A key cell of the kind with empty sub-fields, as a change of kind leaves it: "%02d/ /" and
// sixteen blanks.
inline void rewrite_key_cell(std::span<char> cell, int kind) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/ /%16s", kind, "");
    const std::string_view s(text);
    std::size_t i = 0;
    for (; i < s.size() && i + 1 < cell.size(); ++i) cell[i] = s[i];
    if (i < cell.size()) cell[i] = '\0';
}

// The sub-fields of a key kind in editing order; none for kinds 3-6 and 9.
inline constexpr std::span<const KeyPart> key_parts(int kind) {
    switch (kind) {
        case 0:
            return kSingleCoParts;
        case 1:
        case 10:
            return kExtensionParts;
        case 2:
            return kDialParts;
        case 7:
            return kGroupCoParts;
        case 8:
            return kLoopCoParts;
        default:
            return {};
    }
}

}  // namespace e7700::detail
