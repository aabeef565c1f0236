// SPDX-License-Identifier: MIT
// TRS Deny (25): the 20 deny codes of toll restriction levels 2-6, one row an entry.
#pragma once

#include "forms/screen_numbers.h"
#include "forms/tables/toll_restriction_pages.h"

namespace e7700 {

namespace toll_restriction_layout {
inline constexpr int deny_lines = 20;
}  // namespace toll_restriction_layout

inline constexpr ScreenShape trs_deny_shape =
    toll_restriction_layout::shape(screen_number::trs_deny, toll_restriction_layout::deny_lines);

extern const ScreenDef trs_deny_screen;

}  // namespace e7700
