// SPDX-License-Identifier: MIT
// TRS Deny layout: toll_restriction_pages.h, 20 rows from row 4. Help page 25 item 1.
#include "forms/tables/trs_deny.h"

namespace e7700 {
namespace {

namespace layout = toll_restriction_layout;

constexpr auto kFields = layout::fields<layout::deny_lines>(screen_number::trs_deny);
constexpr auto kItems = layout::items("TRS Deny");

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef trs_deny_screen = field::screen(trs_deny_shape, kItems, kFields);

}  // namespace e7700
