// SPDX-License-Identifier: MIT
// Memory Read/Write (screen 46): a page of 256 bytes of PBX memory shown as 16 rows of 8 words
// and edited nibble by nibble; nothing reaches the PBX until WRITE (F4).
#pragma once

#include "maint/memory_space.h"

namespace e7700 {

// Asks the system and the start address, reads the page and edits it until F8 (also F8 in the
// address dialog). The address typed last is kept in the state for the next visit.
void memory_read_write(EngineeringContext& cx);

}  // namespace e7700
