// SPDX-License-Identifier: MIT
#include "files/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "platform/open_with_mode.h"
#include "platform/pending_files.h"
#include "platform/private_files.h"
#include "sysdata/block_table.h"

namespace e7700 {

namespace {

// The file a save replaces: a symbolic link is followed, so the link stays in place.
std::filesystem::path save_target(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        const auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) return resolved;
    }
    return path;
}

// Only a missing file or a regular file that may be written is replaced: a pipe or a device of
// that name is left alone, and never opened (opening a pipe to read waits for a writer that may
// never come). A file without its owner's write bit is write-protected, as a read-only file was
// on DOS, whose open for writing failed: the rename would otherwise replace it, root or not.
bool replaceable(const std::filesystem::path& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) != 0 &&
           ::access(target.c_str(), W_OK) == 0;
}

// A new, empty file beside the target, created exclusively; removed on every way out until it
// has been renamed into place.
struct TempFile {
    FileHandle file;
    PendingFile pending;
};

TempFile create_temp_beside(const std::filesystem::path& target) {
    const auto dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // O_EXCL picks the first free name: a temporary is renamed away once its save is done.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp";
        name += std::to_string(::getpid());
        name += '.';
        name += std::to_string(attempt);
        auto p = dir / name;
        // The backup holds the system password: its owner's alone until it replaces a file
        // whose permissions it then takes.
        const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
        if (fd >= 0) {
            make_private(fd);
            return {FileHandle(fd, Translation::binary), PendingFile(p)};
        }
        if (errno != EEXIST) break;
    }
    return {};
}

bool write_contents(FileHandle& out, const SystemDataImage& image, std::string_view comment) {
    std::string padded(kDatabaseCommentLength, ' ');
    const auto text = comment.substr(0, std::min(comment.find('\0'), kDatabaseCommentLength));
    std::copy(text.begin(), text.end(), padded.begin());
    if (!out.write(padded)) return false;
    if (!out.write(image.bytes(image_offset::system_configuration, 2))) return false;
    for (const DataBlock& b : kDataBlocks) {
        if (!out.write(image.block_bytes(b))) return false;
    }
    return true;
}

// An existing file longer than the layout keeps the bytes beyond it.
bool copy_old_tail(const std::filesystem::path& target, FileHandle& out) {
    FileHandle old = open_with_mode(target, "RB");
    if (!old.is_open()) return true;  // nothing to carry over
    if (::lseek(old.fd(), static_cast<off_t>(kDatabaseFileBytes), SEEK_SET) < 0) return false;
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (;;) {
        const auto n = old.read(buffer);
        if (n < 0) return false;
        if (n == 0) return true;
        if (!out.write(std::span(buffer).first(static_cast<std::size_t>(n)))) return false;
    }
}

constexpr std::uint16_t kHighestConfiguration = 2;  // both units

// The little-endian configuration word after the comment.
std::uint16_t configuration_at(std::span<const std::uint8_t> file) {
    return static_cast<std::uint16_t>(file[kDatabaseCommentLength] |
                                      (file[kDatabaseCommentLength + 1] << 8));
}

void sync_directory(const std::filesystem::path& file) {
    const auto dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool has_database_extension(std::string_view path) {
    constexpr std::string_view kExtension = ".DBD";
    if (path.size() < kExtension.size()) return false;
    for (std::size_t i = 0; i + kExtension.size() <= path.size(); ++i) {
        bool equal = true;
        for (std::size_t k = 0; k < kExtension.size() && equal; ++k) {
            char c = path[i + k];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            equal = c == kExtension[k];
        }
        if (equal) return true;
    }
    return false;
}

SaveResult save_database_file(const SystemDataImage& image, const std::filesystem::path& path,
                              std::string_view comment) {
    if (!has_database_extension(path.string())) return SaveResult::not_database_name;
    const auto target = save_target(path);
    if (!replaceable(target)) return SaveResult::create_failed;
    TempFile temp = create_temp_beside(target);
    if (!temp.file.is_open()) return SaveResult::create_failed;
    take_attributes_of(target, temp.file.fd());  // a replaced file keeps its permissions

    const bool written = write_contents(temp.file, image, comment) &&
                         copy_old_tail(target, temp.file) && temp.file.sync();
    const bool closed = temp.file.close();
    if (!written || !closed || ::rename(temp.pending.path().c_str(), target.c_str()) != 0)
        return SaveResult::write_failed;  // the temporary file goes with `temp`
    temp.pending.keep();
    sync_directory(target);
    return SaveResult::saved;
}

bool database_file_writable(const std::filesystem::path& path) {
    if (!has_database_extension(path.string())) return false;
    const auto target = save_target(path);
    const auto dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    return replaceable(target) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

LoadResult load_database_file(SystemDataImage& image, const std::filesystem::path& path) {
    if (!has_database_extension(path.string())) return LoadResult::not_database_name;
    FileHandle in = open_with_mode(path, "RB");
    if (!in.is_open()) return LoadResult::open_failed;

    // The image changes only once the whole layout is known to be there. Bytes past it are
    // not data: a save over a longer file keeps that file's tail, so old backups and ours may
    // carry one.
    std::vector<std::uint8_t> file(kDatabaseFileBytes);
    const auto n = in.read(file);
    if (n < 0) return LoadResult::read_failed;
    if (static_cast<std::size_t>(n) != kDatabaseFileBytes) return LoadResult::not_a_backup;
    const std::uint16_t configuration = configuration_at(file);
    if (configuration > kHighestConfiguration) return LoadResult::not_a_backup;

    image.set_system_configuration(configuration);
    std::size_t at = kDatabaseHeaderBytes;
    for (const DataBlock& b : kDataBlocks) {
        const auto target = image.block_bytes(b);
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), target.size(), target.begin());
        at += target.size();
    }
    image.set_system_data_present(1);
    return LoadResult::loaded;
}

std::optional<std::uint16_t> read_database_configuration(const std::filesystem::path& path) {
    FileHandle in = open_with_mode(path, "RB");
    std::array<std::uint8_t, kDatabaseHeaderBytes> header;
    if (!in.is_open() || in.read(header) != static_cast<std::ptrdiff_t>(header.size()))
        return std::nullopt;
    return configuration_at(header);
}

void read_database_comment(const std::filesystem::path& path,
                           std::span<char, kDatabaseCommentLength + 1> comment) {
    std::fill(comment.begin(), comment.end(), '\0');
    if (!has_database_extension(path.string())) {
        std::copy(kAsciiConvertedComment.begin(), kAsciiConvertedComment.end(), comment.begin());
        return;
    }
    FileHandle in = open_with_mode(path, "RB");
    if (!in.is_open()) return;
    std::array<std::uint8_t, kDatabaseCommentLength> bytes;
    const auto n = in.read(bytes);
    if (n <= 0) return;
    std::copy_n(bytes.begin(), n, comment.begin());
}

}  // namespace e7700
