// SPDX-License-Identifier: MIT
#include "cli/password.h"

#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "cli/stop_request.h"

namespace e7700::ctl {
namespace {

// Finds the PBX password and checks its form. obtain_password picks one source, in the order file,
// environment, terminal; the file and the terminal both deliver their text through read_line, and
// what was found then goes through usable_password. On the way the characters sit in fixed stack
// buffers that are cleared before they are left, and they are handed on in a Secret, which clears
// itself when destroyed.
constexpr std::size_t kShortestPassword = 4;
constexpr std::size_t kLongestPassword = 7;
constexpr std::string_view kPrompt = "PBX password: ";
// Bounds how long a stop request can go unnoticed while no input arrives.
constexpr int kStopCheckMs = 200;

// A descriptor closed however the scope is left.
struct Descriptor {
    // Starts at the value open() gives on failure, which the destructor skips.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads one line (up to its newline, the end of the input or a full buffer) into `secret`.
// A read is given up when a stop is requested.
std::optional<Secret> read_line(int fd, std::string& error) {
    std::array<char, 64> buffer{};
    std::size_t length = 0;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, kStopCheckMs);
        // Looked at before the result of poll: a signal makes poll fail with EINTR, and the retry
        // below would otherwise wait once more.
        if (stop_requested()) {
            explicit_bzero(buffer.data(), buffer.size());
            error = "interrupted";
            return std::nullopt;
        }
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) continue;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // The end of input closes the line too, so an empty file gives an empty Secret, which
        // usable_password refuses for its length. Stopping at CR lets a file with CR LF line ends
        // work.
        if (n <= 0 || c == '\n' || c == '\r') break;
        // Characters past the 64th are still read but dropped; the loop goes on to the end of the
        // line.
        if (length < buffer.size()) buffer[length++] = c;
    }
    Secret secret(std::string_view(buffer.data(), length));
    explicit_bzero(buffer.data(), buffer.size());
    return secret;
}

// Asked on the controlling terminal with echo off; the terminal is put back as it was.
std::optional<Secret> ask_on_terminal(std::string& error) {
    Descriptor tty{::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)};
    termios saved{};
    if (tty.fd < 0 || ::tcgetattr(tty.fd, &saved) != 0) {
        error = "no password: give --password-file FILE or set E7700_PASSWORD";
        return std::nullopt;
    }
    termios quiet = saved;
    // ECHONL goes as well, since in line mode it would echo the newline even with ECHO off; the
    // line end is written by hand after the answer.
    quiet.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
    quiet.c_lflag |= ICANON;
    // TCSAFLUSH discards what was typed before echo went off, so stray earlier keys do not become
    // part of the password.
    if (::write(tty.fd, kPrompt.data(), kPrompt.size()) < 0 ||
        ::tcsetattr(tty.fd, TCSAFLUSH, &quiet) != 0) {
        error = "cannot ask for the password on the terminal";
        return std::nullopt;
    }
    // A stop makes read_line return instead of ending the program, so the saved terminal settings
    // are restored in that case too.
    std::optional<Secret> typed = read_line(tty.fd, error);
    ::tcsetattr(tty.fd, TCSAFLUSH, &saved);
    if (::write(tty.fd, "\n", 1) < 0) {
        // The answer counts; the missing line end is only cosmetic.
    }
    return typed;
}

}  // namespace

Secret::Secret(std::string_view text) : length_(std::min(text.size(), chars_.size())) {
    std::copy_n(text.begin(), length_, chars_.begin());
}

Secret& Secret::operator=(const Secret& other) {
    if (this != &other) {
        // Clears the whole buffer first: a 4-digit text copied over a 7-digit one would leave the
        // last three old digits behind. The self-assignment test keeps this from erasing the
        // source.
        wipe();
        length_ = other.length_;
        std::copy_n(other.chars_.begin(), length_, chars_.begin());
    }
    return *this;
}

void Secret::wipe() {
    // explicit_bzero rather than memset, which a compiler may drop for an object about to be
    // destroyed.
    explicit_bzero(chars_.data(), chars_.size());
    length_ = 0;
}

std::optional<Secret> usable_password(std::string_view text, std::string& error) {
    std::array<char, 64> digits{};
    std::size_t length = 0;
    bool only_digits = true;
    for (const char c : text) {
        if (c == ' ' || c == '\t') continue;
        if (c < '0' || c > '9') only_digits = false;
        // The count stops at 64, well above the limit of 7, so a longer text is still refused. "12
        // 34" becomes "1234" and passes; "123" is too short, and "12a4" has a character that is no
        // digit.
        if (length < digits.size()) digits[length++] = c;
    }
    std::optional<Secret> result;
    if (only_digits && length >= kShortestPassword && length <= kLongestPassword)
        result.emplace(std::string_view(digits.data(), length));
    else
        error = "the password must be 4 to 7 digits";
    explicit_bzero(digits.data(), digits.size());
    return result;
}

std::optional<Secret> read_password_file(const std::filesystem::path& path, std::string& error) {
    const std::string name = path.string();
    // Without blocking: a FIFO in its place would otherwise wait for a writer for ever.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks below apply to the very file
    // that is read.
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        error = "cannot read the password file " + name + ": " + strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "the password file " + name + " is not a regular file";
        return std::nullopt;
    }
    // Mode 0600 or 0400 passes; 0640 and 0604 are refused.
    if ((st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        error =
            "the password file " + name + " may be read by other users (chmod 600 " + name + ")";
        return std::nullopt;
    }
    return read_line(file.fd, error);
}

std::optional<Secret> obtain_password(const std::optional<std::filesystem::path>& file,
                                      const EnvironmentReader& getenv, std::string& error,
                                      PasswordPrompt prompt) {
    std::optional<Secret> raw;
    // A file that was named settles the source: when it cannot be used, neither the environment
    // nor the terminal is tried.
    if (file) {
        raw = read_password_file(*file, error);
    } else if (auto value = getenv(kPasswordVariable); value && !value->empty()) {
        raw.emplace(*value);
        // raw holds its own copy by now, so the string it came from can be cleared.
        explicit_bzero(value->data(), value->size());
    } else if (prompt == PasswordPrompt::on_terminal) {
        raw = ask_on_terminal(error);
    } else {
        error = "no password: give a password file or set E7700_PASSWORD";
    }
    // The source has already set the error; returning here keeps that reason from being replaced
    // by the one about digits.
    if (!raw) return std::nullopt;
    return usable_password(raw->text(), error);
}

}  // namespace e7700::ctl
