// The form engine's share of the process state, kept by the tool and handed to every screen:
// the key set of the screen shown and whether the page being edited was changed.
#pragma once

#include <cstdint>

namespace e7700 {

struct FormState {
    std::uint8_t current_key_set = 0;  // set by draw_screen, read by the page loop
    bool page_modified = false;        // set by the editors; screens clear it when they fill a page
};

// The unit rules of the image: which units the data covers and which unit's rows are shown.
// The screen modules read both from the image and pass them down.
struct UnitRules {
    std::uint16_t system_configuration = 2;  // 0 master only, 1 slave only, 2 both
    std::uint16_t current_unit = 0;          // 0 master rows, 1 slave rows
};

inline constexpr std::uint16_t kMasterOnly = 0;
inline constexpr std::uint16_t kSlaveOnly = 1;
inline constexpr std::uint16_t kBothUnits = 2;

}  // namespace e7700
