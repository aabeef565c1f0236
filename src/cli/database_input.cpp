// SPDX-License-Identifier: MIT
#include "cli/database_input.h"

#include <system_error>

#include "files/database_file.h"
#include "platform/cp437.h"

namespace e7700::ctl {

// Loads a .DBD file together with what is reported about it, and words its comment and
// configuration for people. read_database_input accepts a file whose data is not a whole backup
// and marks it incomplete; read_complete_database builds on it and turns such a file away. Both
// report the reason before they return null, so a caller only has to stop.
std::unique_ptr<DatabaseInput> read_database_input(const std::filesystem::path& path,
                                                   Reporter& reporter) {
    const std::string name = path.string();
    if (!has_database_extension(name)) {
        reporter.error(name + ": not a database file (its name has no .DBD)");
        return nullptr;
    }
    std::error_code ec;
    // Only a regular file is opened: a pipe in its place would wait for a writer for ever.
    if (!std::filesystem::is_regular_file(path, ec)) {
        reporter.error(
            name + (std::filesystem::exists(path, ec) ? ": not a regular file" : ": no such file"));
        return nullptr;
    }
    auto input = std::make_unique<DatabaseInput>();
    input->image = std::make_unique<SystemDataImage>();
    const LoadResult loaded = load_database_file(*input->image, path);
    // A file that is no whole backup is still described (info), never used as data.
    if (!succeeded(loaded) && loaded != LoadResult::not_a_backup) {
        reporter.error(name + ": cannot be read");
        return nullptr;
    }
    // One byte longer than the comment and zero-filled, so a comment that is not read comes out
    // empty.
    std::array<char, kDatabaseCommentLength + 1> comment{};
    read_database_comment(path, comment);
    input->comment.assign(comment.data(), kDatabaseCommentLength);
    // The text ends at the first NUL: "SITE A" followed by NULs keeps 6 characters, while a
    // comment without a NUL keeps its full length.
    input->comment.resize(input->comment.find('\0') == std::string::npos
                              ? kDatabaseCommentLength
                              : input->comment.find('\0'));
    input->bytes = std::filesystem::file_size(path, ec);
    // The configuration word is taken from the file itself where it can be read, since an
    // incomplete file may leave the image without one; the image's word is the fallback.
    input->configuration =
        read_database_configuration(path).value_or(input->image->system_configuration());
    // A failed file_size sets ec, and the byte count is then meaningless, so the file does not
    // count as complete either.
    input->complete = succeeded(loaded) && !ec;
    return input;
}

std::unique_ptr<DatabaseInput> read_complete_database(const std::filesystem::path& path,
                                                      Reporter& reporter) {
    auto input = read_database_input(path, reporter);
    if (input && !input->complete) {
        reporter.error(path.string() + ": not a complete database file (" +
                       std::to_string(input->bytes) + " bytes, configuration " +
                       configuration_text(input->configuration) + ")");
        return nullptr;
    }
    return input;
}

std::string comment_text(const std::string& comment) {
    const auto end = comment.find_last_not_of(' ');
    // A comment that is empty or all blanks has no last character to cut after.
    if (end == std::string::npos) return {};
    return cp437_text(std::string_view(comment).substr(0, end + 1));
}

std::string configuration_text(std::uint16_t configuration) {
    switch (configuration) {
        case 0:
            return "master unit only";
        case 1:
            return "slave unit only";
        case 2:
            return "master and slave units";
        default:
            return "unknown (" + std::to_string(configuration) + ")";
    }
}

}  // namespace e7700::ctl
