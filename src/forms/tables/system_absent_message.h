// Absent Message (16): the nine messages, one a row on rows 8-16.
#pragma once

#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace absent_message_layout {
inline constexpr int lines = 9;
inline constexpr int fields_per_line = 1;
inline constexpr int message_width = 16;
inline constexpr int cell_stride = 17;
}  // namespace absent_message_layout

extern const ScreenDef absent_message_screen;

}  // namespace e7700
