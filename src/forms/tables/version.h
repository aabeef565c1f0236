// SPDX-License-Identifier: MIT
// Version (23): the two units' version texts between brackets on rows 12 and 14; the screen
// talks to the PBX directly.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace version_layout {
inline constexpr int text_width = 16;
inline constexpr int cell_stride = 17;
inline constexpr int master_field = 0;
inline constexpr int slave_field = 1;
}  // namespace version_layout

// The texts of Version are fields to be drawn, never entered: the screen has no grid for the
// page loop, it waits for its keys alone.
inline constexpr ScreenShape version_shape = {
    .number = screen_number::version,
    .key_set = key_set_id::menu,
    .cell_stride = version_layout::cell_stride,
    .lines = 0,
    .fields_per_line = 0,
};

extern const ScreenDef version_screen;

}  // namespace e7700
