// SPDX-License-Identifier: MIT
// The Disk File Management screen (37): the directory text above a framed file list with the
// columns File Name, Comment and Date.
#pragma once

#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

// The directory text is field 0, 30 characters; its cell holds 31 bytes.
inline constexpr int kDirectoryField = 0;
inline constexpr int kDirectoryWidth = 30;
inline constexpr int kDiskFilesCellStride = kDirectoryWidth + 1;

// The file list: rows 7-21, columns 7-72 blanked and highlighted; name, comment and date
// columns.
namespace disk_list {
inline constexpr int first_row = 7, last_row = 21;
inline constexpr int rows = last_row - first_row + 1;  // entries a page
inline constexpr int first_column = 7, last_column = 72;
inline constexpr int name_column = 8, comment_column = 23, date_column = 62;
}  // namespace disk_list

extern const ScreenDef disk_files_screen;

}  // namespace e7700
