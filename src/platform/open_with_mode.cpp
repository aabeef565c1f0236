// SPDX-License-Identifier: MIT
#include "platform/open_with_mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "platform/private_files.h"

namespace e7700 {

namespace {

// Opens regular files from a one- or two-letter mode and hands back a handle that owns the
// descriptor. The mode is parsed into an access, which picks the open flags, and a translation,
// which stays with the handle and matters only when writing. A bad mode, a failed open or anything
// but a regular file gives a default-made handle instead of an error code. Once closed or moved
// from, a handle holds -1: reads, writes and syncs then fail, while closing again succeeds.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// No access truncates: old bytes stay until they are overwritten, and only create makes a missing
// file.
int open_flags(OpenAccess access) {
    switch (access) {
        case OpenAccess::read:
            return O_RDONLY;
        case OpenAccess::write_existing:
            return O_RDWR;
        case OpenAccess::append_existing:
            // The system moves to the end of the file before each write, wherever reading has left
            // the position.
            return O_RDWR | O_APPEND;
        case OpenAccess::create:
            return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

}  // namespace

// Either case is accepted and binary is the default: "W" is write_existing in binary, "rt" is read
// in text. An empty mode, a third letter or an unknown one gives nothing.
std::optional<OpenMode> parse_open_mode(std::string_view mode) {
    if (mode.empty() || mode.size() > 2) return std::nullopt;
    OpenMode m{OpenAccess::read, Translation::binary};
    switch (upper(mode[0])) {
        case 'R':
            m.access = OpenAccess::read;
            break;
        case 'W':
            m.access = OpenAccess::write_existing;
            break;
        case 'A':
            m.access = OpenAccess::append_existing;
            break;
        case 'C':
            m.access = OpenAccess::create;
            break;
        default:
            return std::nullopt;
    }
    if (mode.size() == 2) {
        switch (upper(mode[1])) {
            case 'B':
                m.translation = Translation::binary;
                break;
            case 'T':
                m.translation = Translation::text;
                break;
            default:
                return std::nullopt;
        }
    }
    return m;
}

FileHandle open_with_mode(const std::filesystem::path& path, std::string_view mode,
                          NewFile created) {
    const auto m = parse_open_mode(mode);
    if (!m) return {};
    // Opened without waiting: a FIFO under the name would otherwise block the open (reading)
    // or the first write (read and write) until another program comes along.
    const auto open_once = [&](int flags, mode_t permissions) {
        int fd;
        do {
            fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, permissions);
        } while (fd < 0 && errno == EINTR);
        return fd;
    };
    const int access = open_flags(m->access);
    int fd = -1;
    // O_EXCL makes the open succeed only if this call creates the file, so an existing file never
    // has its permissions changed here.
    if (m->access == OpenAccess::create && created == NewFile::owner_only) {
        // Created here: made private before anything is written; else opened as it is.
        fd = open_once(access | O_EXCL, kPrivateFileMode);
        if (fd >= 0)
            make_private(fd);
        else if (errno == EEXIST)
            fd = open_once(access & ~O_CREAT, 0);
    } else {
        // The permissions count only when the file is created, and the umask narrows them.
        fd = open_once(access, 0666);
    }
    if (fd < 0) return {};
    struct stat st;
    const int flags = ::fcntl(fd, F_GETFL);
    // Checks the open descriptor, not the path, so the answer concerns the very file that will be
    // used. Blocking mode is then restored.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return {};
    }
    return FileHandle(fd, m->translation);
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), translation_(other.translation_) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test, assigning a handle to itself would close its own file.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        translation_ = other.translation_;
    }
    return *this;
}

FileHandle::~FileHandle() {
    close();
}

// Fills the whole buffer unless the file ends first, so a short count means end of file. An error
// after some bytes still returns -1. Bytes come untranslated, in text mode too.
std::ptrdiff_t FileHandle::read(std::span<std::uint8_t> buffer) {
    if (fd_ < 0) return -1;
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::read(fd_, buffer.data() + done, buffer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(done);
}

// Carries on after a partial write until all bytes are out; on failure, some may already be in the
// file.
bool FileHandle::write_raw(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool FileHandle::write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return false;
    if (translation_ == Translation::binary) return write_raw(bytes);
    // Text mode: translate through a small buffer.
    std::array<std::uint8_t, 512> out;
    std::size_t used = 0;
    for (std::uint8_t b : bytes) {
        // Keeps room for the two bytes a line feed can become: at 510 used the pair still fits, at
        // 511 the buffer is flushed first.
        if (used + 2 > out.size()) {
            if (!write_raw(std::span(out).first(used))) return false;
            used = 0;
        }
        // An existing CR is not looked at, so CR LF in the input comes out as CR CR LF.
        if (b == '\n') out[used++] = '\r';
        out[used++] = b;
    }
    return write_raw(std::span(out).first(used));
}

bool FileHandle::write(std::string_view text) {
    return write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileHandle::sync() {
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

bool FileHandle::close() {
    if (fd_ < 0) return true;
    // Cleared before closing, so a later call or the destructor cannot close a descriptor number
    // that has since been reused.
    const int fd = std::exchange(fd_, -1);
    // Linux closes the descriptor even when close reports EINTR: never retry.
    return ::close(fd) == 0;
}

}  // namespace e7700
