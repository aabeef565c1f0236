// Voice Mail (20): the ten extension status tones (rows 6-15) and the four voice-mail commands
// (rows 19-22), one field a row.
#pragma once

#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace voice_mail_layout {
inline constexpr int lines = 14;
inline constexpr int fields_per_line = 1;
inline constexpr int status_tones = 10;       // fields 0-9
inline constexpr int commands = 4;            // fields 10-13: Leave, Get, AA Service, VM Service
inline constexpr int commands_with_home = 2;  // Leave and Get Message take H
inline constexpr int tone_width = 3;
inline constexpr int command_width = 16;
inline constexpr int cell_stride = 17;
}  // namespace voice_mail_layout

extern const ScreenDef voice_mail_screen;

}  // namespace e7700
