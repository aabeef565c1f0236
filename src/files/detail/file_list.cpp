// SPDX-License-Identifier: MIT
#include "files/detail/file_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "files/detail/dos_paths.h"

namespace e7700::detail {
namespace {

namespace fs = std::filesystem;

// Walks a directory once and keeps the entries that pass the tests on name, type and date, in that
// order. The kept entries are sorted and cut to the capacity before a single comment is read, so
// files that fall off the end are not opened for theirs. Two formatters then turn a stored date
// and name into the short texts of a list row.
bool hidden(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

// Names that differ only in case compare equal, and std::sort may leave them in either order. The
// bytes go through unsigned char because tolower is undefined for negative values.
bool name_before(const FileListEntry& a, const FileListEntry& b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    return std::lexicographical_compare(
        a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [&](char x, char y) {
            return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
        });
}

// The local date of the entry's last modification; false when it has gone.
bool modification_date(const fs::path& path, FileDate& date) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    std::tm local{};
    if (::localtime_r(&st.st_mtime, &local) == nullptr) return false;
    date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    return true;
}

}  // namespace

std::vector<FileListEntry> read_file_list(const fs::path& dir, std::size_t capacity) {
    std::vector<FileListEntry> list;
    std::error_code ec;
    // The error_code overloads do not throw. A directory that cannot be opened gives an empty
    // list, and an error midway ends the loop with the entries found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (hidden(name) || !matches_database_pattern(name)) continue;
        // Only files and directories, as on DOS: opening a pipe or a device to read its
        // comment could wait for ever.
        std::error_code type_ec;
        // status() follows symbolic links, so a link to a regular file is listed. A separate error
        // code keeps one bad entry from ending the loop.
        const fs::file_type type = it->status(type_ec).type();
        if (type != fs::file_type::regular && type != fs::file_type::directory) continue;
        FileListEntry entry;
        if (!modification_date(it->path(), entry.date)) continue;
        entry.name = std::move(name);
        list.push_back(std::move(entry));
    }
    std::sort(list.begin(), list.end(), name_before);
    // Cutting after the sort keeps the first names in the alphabet, not the first the file system
    // happened to return.
    if (list.size() > capacity) list.resize(capacity);
    for (FileListEntry& entry : list) read_database_comment(dir / entry.name, entry.comment);
    return list;
}

std::string date_text(FileDate date) {
    char text[16];
    // The remainders hold normal values to two digits, so 1993 prints as 93. Adding 100 before the
    // second remainder keeps a negative year from printing a minus sign.
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", date.month % 100, date.day % 100,
                  ((date.year % 100) + 100) % 100);
    return text;
}

std::string list_name(std::string_view name) {
    std::string shown;
    for (char c : name.substr(0, std::min(name.size(), kListNameWidth))) {
        const auto byte = static_cast<unsigned char>(c);
        shown += (byte >= 0x20 && byte < 0x7F) ? c : '?';
    }
    // A name this long has already filled all 12 places, so back() exists: "LONGNAME1.DBD" becomes
    // "LONGNAME1.D~".
    if (name.size() > kListNameWidth) shown.back() = '~';
    return shown;
}

}  // namespace e7700::detail
