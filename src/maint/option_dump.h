// SPDX-License-Identifier: MIT
// The Option All Dump (Other Function item 4): every Option screen, every page, of each unit
// that answers, read once and appended to the print file with its heading.
#pragma once

#include "maint/memory_space.h"

namespace e7700 {

// Asks "Are you ready ?(Y/N) =>" and dumps on yes.
void option_all_dump_item(EngineeringContext& cx);

// The dump. It ends quietly when the PBX does not say which unit is the master, at the first
// print-file failure, or when F8 is pressed during a reading; the last screen stays shown.
void option_all_dump(EngineeringContext& cx);

}  // namespace e7700
