// SPDX-License-Identifier: MIT
// Voice Mail (20): the ten extension status tones (rows 6-15) and the four voice-mail commands
// (rows 19-22), one field a row.
#pragma once

#include "forms/key_sets.h"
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

inline constexpr ScreenShape voice_mail_shape = {
    .number = screen_number::voice_mail,
    .key_set = key_set_id::form,
    .cell_stride = voice_mail_layout::cell_stride,
    .lines = voice_mail_layout::lines,
    .fields_per_line = voice_mail_layout::fields_per_line,
};

extern const ScreenDef voice_mail_screen;

}  // namespace e7700
