// SPDX-License-Identifier: MIT
// The form engine's share of the process state, kept by the tool and handed to every screen:
// the key set of the screen shown.
#pragma once

#include <cstdint>

namespace e7700 {

struct FormState {
    std::uint8_t current_key_set = 0;  // set by draw_screen, read by the page loop
};

}  // namespace e7700
