// SPDX-License-Identifier: MIT
// Memory Online Monitor (screen 47): four windows, each showing 32 words of PBX memory from an
// address of its own, read again every few seconds.
#pragma once

#include "maint/memory_space.h"

namespace e7700 {

// Runs the monitor until F8 (also F8 in an address dialog). Windows start off and the wait at
// five seconds on every visit.
void memory_online_monitor(EngineeringContext& cx);

}  // namespace e7700
