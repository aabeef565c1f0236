// SPDX-License-Identifier: MIT
#include "cli/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "cli/terminal_text.h"
#include "platform/private_files.h"

namespace e7700::ctl {
namespace {

std::filesystem::path temp_root() {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

// Writes all of `n` bytes to standard output; false with `error` set (empty for a reader that
// went away) when that failed.
bool write_out(const char* bytes, ssize_t n, std::string& error) {
    for (ssize_t written = 0; written < n;) {
        // write() may take fewer bytes than offered, to a pipe for instance, so the rest is
        // offered again from where it stopped.
        const ssize_t w =
            ::write(STDOUT_FILENO, bytes + written, static_cast<std::size_t>(n - written));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) {
            // EPIPE arrives here only when SIGPIPE does not end the process first.
            error = errno == EPIPE ? "" : std::string("standard output: ") + strerror(errno);
            return false;
        }
        written += w;
    }
    return true;
}

bool write_out(const std::string& text, std::string& error) {
    return write_out(text.data(), static_cast<ssize_t>(text.size()), error);
}

// `text`: converted for a terminal on the way, else the bytes as they are.
bool copy_to_stdout(const std::filesystem::path& path, TerminalText* text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = strerror(errno);
        return false;
    }
    std::array<char, 64 * 1024> buffer;
    bool done = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = strerror(errno);
            done = false;
        }
        if (n <= 0) break;
        done = text ? write_out(text->convert({buffer.data(), static_cast<std::size_t>(n)}), error)
                    : write_out(buffer.data(), n, error);
        if (!done) break;
    }
    ::close(fd);
    return done && (!text || write_out(text->finish(), error));
}

// An empty temporary file from the pattern (ending in XXXXXX), or nothing.
std::optional<PendingFile> make_temporary(std::string pattern,
                                          const std::optional<std::filesystem::path>& target) {
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    PendingFile file{std::filesystem::path(pattern)};
    // The listing holds the system password: the file is its owner's alone, as mkostemp made
    // it, until it replaces a file whose permissions it then takes.
    make_private(fd);
    if (target) take_attributes_of(*target, fd);
    ::close(fd);
    return file;
}

}  // namespace

std::optional<OutputFile> OutputFile::create(const std::optional<std::filesystem::path>& target,
                                             std::string& error) {
    const std::filesystem::path dir = !target                     ? temp_root()
                                      : target->has_parent_path() ? target->parent_path()
                                                                  : ".";
    const std::string name = target ? "." + target->filename().string() : "e7700ctl-listing";
    auto temporary = make_temporary((dir / (name + ".XXXXXX")).string(), target);
    if (!temporary) {
        error = (target ? target->string() + ": cannot be written in " : "no temporary file in ") +
                dir.string() + ": " + strerror(errno);
        return std::nullopt;
    }
    return OutputFile(target, std::move(*temporary));
}

bool OutputFile::commit(std::string& error, Copy copy) {
    if (!target_) {
        TerminalText text;
        return copy_to_stdout(temporary_.path(), copy == Copy::terminal_text ? &text : nullptr,
                              error);
    }
    if (::rename(temporary_.path().c_str(), target_->c_str()) != 0) {
        error = target_->string() + ": " + strerror(errno);
        return false;
    }
    temporary_.keep();
    return true;
}

}  // namespace e7700::ctl
