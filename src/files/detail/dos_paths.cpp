// SPDX-License-Identifier: MIT
#include "files/detail/dos_paths.h"

#include <cctype>
#include <system_error>
#include <vector>

namespace e7700::detail {
namespace {

namespace fs = std::filesystem;

// Turns DOS-style paths into paths of the host file system. resolve_dos_path finds the drive's
// directory, then walks the components, letting matching_entry choose the real spelling of each in
// the directory reached so far. Nothing is cached, so every call sees the directories as they are
// then. A missing drive ends the work with no result, whereas a missing name passes through as
// typed.
constexpr std::string_view kDriveVariable = "E7700_DRIVE_";
constexpr char kCurrentDrive = 'A';

char upper(char c) {
    // toupper is undefined for negative values other than EOF, hence the cast for bytes above
    // 0x7F.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool separator(char c) {
    return c == '\\' || c == '/';
}

bool has_drive(std::string_view dos_path) {
    return dos_path.size() >= 2 && dos_path[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(dos_path[0]));
}

// The pieces are views into the given path, which must outlive them.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // Runs one step past the end so that the last piece is emitted without a closing separator.
    // Empty pieces are dropped, so leading, doubled and trailing separators have no effect.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || separator(path[i])) {
            if (i > start) out.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// The name of the entry of `dir` that is `name` without regard to case: `name` itself when it
// exists or nothing matches.
std::string matching_entry(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    if (fs::symlink_status(dir / name, ec).type() != fs::file_type::not_found && !ec)
        return std::string(name);
    // With several entries that differ only in case, the first in directory order wins, and that
    // order is unspecified. A directory that cannot be read ends the loop and leaves the name as
    // typed.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (same_ignoring_case(entry, name)) return entry;
    }
    return std::string(name);
}

}  // namespace

std::string without_blanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string working_directory(std::string_view directory_text) {
    std::string out = without_blanks(directory_text);
    // Only a backslash counts as an ending, so "A:/X/" gains one too; components() later drops the
    // empty piece.
    if (out.empty() || out.back() != '\\') out += '\\';
    return out;
}

char drive_of(std::string_view dos_path) {
    return has_drive(dos_path) ? upper(dos_path[0]) : kCurrentDrive;
}

std::optional<fs::path> drive_directory(char drive, const fs::path& current_dir,
                                        const EnvironmentReader& environment) {
    fs::path dir = current_dir;
    if (upper(drive) != kCurrentDrive) {
        const std::optional<std::string> mapped =
            environment(std::string(kDriveVariable) + upper(drive));
        // An empty variable counts as unmapped; drive 'b' reads E7700_DRIVE_B.
        if (!mapped || mapped->empty()) return std::nullopt;
        dir = *mapped;
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    return dir;
}

std::optional<fs::path> resolve_dos_path(std::string_view dos_path, const fs::path& current_dir,
                                         const EnvironmentReader& environment) {
    std::optional<fs::path> path = drive_directory(drive_of(dos_path), current_dir, environment);
    if (!path) return std::nullopt;
    // The prefix goes only after drive_of has read it. What remains is resolved from the drive's
    // directory, so "A:X" and "A:\X" mean the same.
    if (has_drive(dos_path)) dos_path.remove_prefix(2);
    for (std::string_view part : components(dos_path)) *path /= matching_entry(*path, part);
    return path;
}

bool matches_database_pattern(std::string_view name) {
    // The last dot decides: "a.dbd" and "A.DB" match, "A.DB.TXT" and "A.DBDX" do not.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = name.substr(dot + 1);
    return (extension.size() == 2 || extension.size() == 3) &&
           same_ignoring_case(extension.substr(0, 2), "DB");
}

}  // namespace e7700::detail
