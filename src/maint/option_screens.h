// SPDX-License-Identifier: MIT
// The Option screens (items 2-10 of the Option menu): nine views of the PBX's internal tables,
// read from the start addresses of the address table, shown once (READ) or again after every
// wait (CONT). Three of them clear their area in the PBX (CLEAR), and TSW,RESOURCE starts the
// peak statistics afresh at each reading.
#pragma once

#include "maint/memory_space.h"

namespace e7700 {

// The screens by their Option menu number.
enum class OptionItem : int {
    tsw_resource = 2,
    cm_ext_link = 3,
    cm_ext_cct = 4,
    cm_co_door = 5,
    gcm = 6,
    c_level_tsw = 7,
    major_alarm = 8,
    minor_alarm = 9,
    db_error_npr = 10,
};
inline constexpr OptionItem kFirstOptionItem = OptionItem::tsw_resource;
inline constexpr OptionItem kLastOptionItem = OptionItem::db_error_npr;

// Runs a screen until F8: unit 0, page 0, nothing read and a wait of five seconds at the start.
void option_screen(EngineeringContext& cx, OptionItem item);

}  // namespace e7700
