// SPDX-License-Identifier: MIT
// What Flexible Keys 1, Flexible Keys 2 and DSS share: one jack or DSS console a page, its
// number beside "Jack No." or "DSS No." on row 3 (written by the screen modules), every key a
// flexible-key cell of 22 bytes or less.
#pragma once

#include <string_view>

#include "forms/screen_def.h"
#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {

inline constexpr int kKeyCellStride = 22;
inline constexpr int kObjectNumberRow = 3;

namespace key_pages {

// A key cell before any data is loaded: a one-touch key without a number.
inline constexpr std::string_view kNoKey = "02/ /                ";
inline constexpr std::string_view kNoJack = "0/  ";
inline constexpr std::string_view kNoNumber = "                ";

constexpr FieldDef key(FieldType type, int column, int row, field::Help help) {
    return field::with_options(type, column, row, options::flexible_key_kinds, help);
}

}  // namespace key_pages

}  // namespace e7700
