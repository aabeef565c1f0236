// SPDX-License-Identifier: MIT
// Opening the tool's files by a one- or two-letter mode, as every file it writes or reads is
// opened:
//   first letter (either case)  R read only
//                               W read and write, the file must exist
//                               A read and write, every write goes to the end, must exist
//                               C read and write, created when missing (for everyone less
//                                 the umask, or its owner alone: NewFile); an existing file
//                                 keeps its contents
//   second letter (either case) B binary, T text (each "\n" written becomes "\r\n"),
//                               absent: binary (Linux has no other default)
// Any other letter, or more than two, gives a closed handle without touching the file system.
// Only regular files are opened: a directory, a FIFO or a device under the name gives a closed
// handle at once, without waiting for another program. Descriptors are close-on-exec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace e7700 {

enum class OpenAccess { read, write_existing, append_existing, create };
enum class Translation { binary, text };

struct OpenMode {
    OpenAccess access;
    Translation translation;
};

// The mode a mode string names, or nothing for an invalid string.
std::optional<OpenMode> parse_open_mode(std::string_view mode);

// An open file; closes itself when it goes out of scope.
class FileHandle {
  public:
    FileHandle() = default;
    FileHandle(int fd, Translation translation) : fd_(fd), translation_(translation) {}
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    Translation translation() const { return translation_; }

    // Reads until the buffer is full or the file ends: the number of bytes read (fewer at the
    // end of the file), or -1 when the read failed.
    std::ptrdiff_t read(std::span<std::uint8_t> buffer);
    // Writes every byte (text mode: "\n" as "\r\n"); false when a write failed, for instance
    // on a full disk or past the file-size limit. Part of the data may then be written.
    bool write(std::span<const std::uint8_t> bytes);
    bool write(std::string_view text);
    // Flushes the file's data to the device.
    bool sync();
    // Closes the file; false when closing reported an error. The handle is closed either way.
    bool close();

  private:
    bool write_raw(std::span<const std::uint8_t> bytes);

    int fd_ = -1;
    Translation translation_ = Translation::binary;
};

// Who may read a file that a C open creates: everyone, less the umask; or its owner alone
// (kPrivateFileMode, whatever the umask), for files that can hold system data. A file that
// exists keeps its permissions either way.
enum class NewFile { for_everyone, owner_only };

// The opened file, or a closed handle when the mode is invalid or the file cannot be opened.
FileHandle open_with_mode(const std::filesystem::path& path, std::string_view mode,
                          NewFile created = NewFile::for_everyone);

}  // namespace e7700
