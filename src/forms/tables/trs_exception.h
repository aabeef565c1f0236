// SPDX-License-Identifier: MIT
// TRS Exception (26): the 5 exception codes of toll restriction levels 2-6, one row an entry.
#pragma once

#include "forms/screen_numbers.h"
#include "forms/tables/toll_restriction_pages.h"

namespace e7700 {

namespace toll_restriction_layout {
inline constexpr int exception_lines = 5;
}  // namespace toll_restriction_layout

inline constexpr ScreenShape trs_exception_shape = toll_restriction_layout::shape(
    screen_number::trs_exception, toll_restriction_layout::exception_lines);

extern const ScreenDef trs_exception_screen;

}  // namespace e7700
