// SPDX-License-Identifier: MIT
// The file list of Disk File Management: the "*.DB?" entries of one directory with their dates
// and comments, and how a list row shows them.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/database_file.h"

namespace e7700::detail {

inline constexpr std::size_t kFileListCapacity = 1500;
inline constexpr std::size_t kListNameWidth = 12;  // a DOS name: 8 + dot + 3

struct FileDate {
    int year = 0;  // e.g. 1993
    int month = 0;
    int day = 0;
};

struct FileListEntry {
    std::string name;  // exactly as in the directory
    FileDate date;     // of the last modification, local time
    std::array<char, kDatabaseCommentLength + 1> comment{};
};

// The files and subdirectories of `dir` whose names match "*.DB?", sorted by name without regard
// to case, at most `capacity`. Hidden entries (names starting with a dot), entries that are
// neither files nor directories (pipes, devices, sockets, dangling links) and entries that vanish
// while the directory is read are left out. Empty when the directory cannot be read.
std::vector<FileListEntry> read_file_list(const std::filesystem::path& dir, std::size_t capacity);

// "MM.DD.YY" with the year's last two digits.
std::string date_text(FileDate date);

// A name as the list shows it: 12 characters at most (a longer one ends in "~"), and "?" for
// every byte that is not printable ASCII.
std::string list_name(std::string_view name);

}  // namespace e7700::detail
