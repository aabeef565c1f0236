// SPDX-License-Identifier: MIT
// TRS Exception layout: toll_restriction_pages.h, 5 rows from row 4. Help page 26 item 1.
#include "forms/tables/trs_exception.h"

namespace e7700 {
namespace {

namespace layout = toll_restriction_layout;

constexpr auto kFields = layout::fields<layout::exception_lines>(screen_number::trs_exception);
constexpr auto kItems = layout::items("TRS Exception");

}  // namespace

// The cells start empty: the screen is filled before it is shown.
constexpr ScreenDef trs_exception_screen = field::screen(trs_exception_shape, kItems, kFields);

}  // namespace e7700
