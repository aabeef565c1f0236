// SPDX-License-Identifier: MIT
// The database file (".DBD"): one complete set of system data as it lies in the image,
// behind a comment. Layout, 16-bit values little-endian, 51,502 bytes:
//   0   30      the comment, blank padded, no terminator
//   30  2       the image's system_configuration word
//   32  51,470  the 58 data blocks in block-table order, each whole
// There is no magic number, version, length or checksum. Nothing else of the image is stored.
//
// These routines show nothing. What the Disk File Management screen shows for each result:
//   SaveResult::saved                       "System data save completed"
//   SaveResult::not_database_name           ErrorCode 19 "Save error"
//   SaveResult::create_failed               ErrorCode 19 "Save error"
//   SaveResult::write_failed                ErrorCode 19 "Save error"
//   LoadResult::loaded                      "System data loading completed"
//   LoadResult::not_database_name           ErrorCode 20 "Load error" (e.g. a .DBA listing)
//   LoadResult::open_failed                 ErrorCode 20 "Load error"
//   LoadResult::read_failed                 ErrorCode 20 "Load error"
//   LoadResult::not_a_backup                ErrorCode 20 "Load error"
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "sysdata/image.h"

namespace e7700 {

inline constexpr std::size_t kDatabaseCommentLength = 30;
inline constexpr std::size_t kDatabaseHeaderBytes = 32;
inline constexpr std::size_t kDatabaseFileBytes = 51'502;
// Shown in the file list for every file whose path does not name a database file.
inline constexpr std::string_view kAsciiConvertedComment = "ASCII CONVERTED FILE";

enum class SaveResult {
    saved,
    not_database_name,  // the path does not contain ".DBD"
    create_failed,      // not created: no directory or permission, read-only file, pipe...
    write_failed,       // writing, flushing or replacing failed (disk full, size limit, ...)
};

// A load that does not succeed leaves the image and system_data_present untouched.
enum class LoadResult {
    loaded,
    not_database_name,  // nothing was opened
    open_failed,        // missing, not a regular file, not readable
    read_failed,        // reading failed part way
    not_a_backup,       // shorter than 51,502 bytes, or a configuration word other than 0, 1, 2
};

constexpr bool succeeded(LoadResult r) {
    return r == LoadResult::loaded;
}

// True when the path contains ".DBD" in any letter case.
bool has_database_extension(std::string_view path);

// Saves the comment (its first 30 characters, blank padded; a zero byte ends it) and the
// image. The new contents go to a temporary file in the target's directory, which is flushed
// and then renamed over the target: after a failure an existing file is exactly as it was.
// Bytes of an existing file beyond the 51,502 of the layout are carried over.
SaveResult save_database_file(const SystemDataImage& image, const std::filesystem::path& path,
                              std::string_view comment);

// True when save_database_file could write `path`: a .DBD name, in a directory that takes new
// files, and no file of that name or a regular file that may be replaced. A program that has
// a long way to the data asks before it sets out.
bool database_file_writable(const std::filesystem::path& path);

// Loads a database file into the image: the comment is skipped, the configuration word and the
// blocks are taken in order. Only a whole file of the layout loads: a shorter one, or one with
// a configuration word other than 0, 1 or 2, is not a backup (an empty, cut or foreign file
// could otherwise be written to a live PBX). Bytes past the layout are ignored: a save over a
// longer file keeps them. On success system_data_present becomes 1.
LoadResult load_database_file(SystemDataImage& image, const std::filesystem::path& path);

// The configuration word of a file that holds one (at least 32 bytes), whatever its length.
std::optional<std::uint16_t> read_database_configuration(const std::filesystem::path& path);

// The comment of a file for the file list: 30 characters and a terminator. A path without
// ".DBD" gives "ASCII CONVERTED FILE"; a file that cannot be opened or is empty gives an empty
// comment; a shorter file gives what it holds. Bytes after the comment are zero.
void read_database_comment(const std::filesystem::path& path,
                           std::span<char, kDatabaseCommentLength + 1> comment);

}  // namespace e7700
