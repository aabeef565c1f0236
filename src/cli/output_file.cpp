#include "cli/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace e7700::ctl {
namespace {

std::filesystem::path temp_root() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

// Copies the file to standard output.
bool copy_to_stdout(const std::filesystem::path& path, std::string& error) {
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
        for (ssize_t written = 0; written < n && done;) {
            const ssize_t w = ::write(STDOUT_FILENO, buffer.data() + written,
                                      static_cast<std::size_t>(n - written));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                error = errno == EPIPE ? "" : std::string("standard output: ") + strerror(errno);
                done = false;
            } else {
                written += w;
            }
        }
        if (!done) break;
    }
    ::close(fd);
    return done;
}

}  // namespace

std::optional<OutputFile> OutputFile::create(const std::optional<std::filesystem::path>& target,
                                             std::string& error) {
    if (!target) {
        std::string pattern = (temp_root() / "e7700ctl.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary directory in " + temp_root().string() + ": " +
                    strerror(errno);
            return std::nullopt;
        }
        const std::filesystem::path dir = pattern;
        const auto file = dir / "listing";
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = "cannot make a temporary file in " + dir.string();
            ::rmdir(dir.c_str());
            return std::nullopt;
        }
        ::close(fd);
        return OutputFile(std::nullopt, file, dir);
    }
    const auto dir = target->has_parent_path() ? target->parent_path() : ".";
    std::string pattern = (dir / ("." + target->filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error =
            target->string() + ": cannot be written in " + dir.string() + ": " + strerror(errno);
        return std::nullopt;
    }
    // mkostemp makes the file for its owner alone; a listing is as readable as any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return OutputFile(*target, pattern, {});
}

OutputFile::OutputFile(std::optional<std::filesystem::path> target, std::filesystem::path temporary,
                       std::filesystem::path private_dir)
    : target_(std::move(target)),
      temporary_(std::move(temporary)),
      private_dir_(std::move(private_dir)) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      private_dir_(std::exchange(other.private_dir_, {})) {}

OutputFile::~OutputFile() {
    remove();
}

void OutputFile::remove() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    if (!private_dir_.empty()) ::rmdir(private_dir_.c_str());
    temporary_.clear();
    private_dir_.clear();
}

bool OutputFile::commit(std::string& error) {
    bool done = false;
    if (target_) {
        done = ::rename(temporary_.c_str(), target_->c_str()) == 0;
        if (done)
            temporary_.clear();
        else
            error = target_->string() + ": " + strerror(errno);
    } else {
        done = copy_to_stdout(temporary_, error);
    }
    remove();
    return done;
}

}  // namespace e7700::ctl
