// SPDX-License-Identifier: MIT
// The character sets of the entry fields and the prompts written on row 24 while a field is
// edited, shared by every screen.
#pragma once

#include <string_view>

#include "forms/screen_def.h"

namespace e7700 {

namespace charset {
#define E7700_ALNUM "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
inline constexpr CharSet digits = "0123456789";
inline constexpr CharSet one_to_eight = "12345678";                // trunk groups, cards, units
inline constexpr CharSet dial_with_marks = "0123456789*#-PFSpfs";  // pause, flash, secret
inline constexpr CharSet feature_number = "0123456789*#";
inline constexpr CharSet toll_digits = "0123456789*";  // also extension numbers
inline constexpr CharSet dial_with_pause = "0123456789*#Pp";
inline constexpr CharSet voice_mail_dial = "0123456789*#PpHh";
inline constexpr CharSet modem_dial = "0123456789*#-TP";
inline constexpr CharSet route_plan = "12345678-";
inline constexpr CharSet one_to_four_dash = "1234-";
inline constexpr CharSet hexadecimal = "0123456789ABCDEFabcdef";
inline constexpr CharSet port_number = "12";
inline constexpr CharSet time_digits = "0123456789 ";
// Names, messages and file comments.
inline constexpr CharSet comment = E7700_ALNUM " !?*#.,':;/+-=<>$&@()%";
// DOS paths and file names.
inline constexpr CharSet file_name = E7700_ALNUM "\\:!#$%&'()-@^`{} _";
// Modem command strings.
inline constexpr CharSet modem_command = E7700_ALNUM "*#!? .,':;/+-=<>$%&@()[\\]^_`}|{~\"";
#undef E7700_ALNUM
}  // namespace charset

inline constexpr CharSet COMMENT_CHARS = charset::comment;
inline constexpr CharSet FILE_NAME_CHARS = charset::file_name;

namespace prompt {
inline constexpr std::string_view numeric = "Enter numeric code";
inline constexpr std::string_view alphanumeric = "Enter alphanumeric code";
inline constexpr std::string_view select = "Hit spacebar to select parameter";
inline constexpr std::string_view address = "Enter ADDRESS";
// Written by the menus themselves (their entry field has a row step).
inline constexpr std::string_view menu_number = "Enter the number, and hit ENTER key";
}  // namespace prompt

}  // namespace e7700
