// SPDX-License-Identifier: MIT
#include "platform/detail/device_line.h"

#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/detail/device_failure.h"
#include "platform/termios_speed.h"

namespace e7700::detail {
namespace {

// Checks a local serial device, claims it for this process and gives it back. An open runs
// check_before_open first, then claim on the new descriptor, then start; release undoes this,
// while unclaim alone serves a descriptor that was claimed but not started. claim saves the
// original settings that unclaim later writes back, and start sets the baud rate and bits per byte
// that wire_time uses. Refusals go through opened() with a result and a reason.
bool settings_valid(const LineSettings& s) {
    return termios_speed(s.baud) != B0 && (s.word_length == 7 || s.word_length == 8) &&
           (s.stop_bits == 1 || s.stop_bits == 2) && static_cast<int>(s.parity) <= 4;
}

}  // namespace

OpenResult DeviceLine::check_before_open(const LineSettings& settings) {
    if (!settings_valid(settings))
        return opened(OpenResult::unsupported_settings, "unsupported line settings");
    struct stat st {};
    // stat follows symbolic links, so a link to a device is judged by its target.
    if (::stat(path_.c_str(), &st) != 0)
        return opened(OpenResult::no_such_port, std::strerror(errno));
    if (!S_ISCHR(st.st_mode)) return not_a_terminal();
    return OpenResult::ok;
}

OpenResult DeviceLine::refused(int err) {
    return opened(open_result_of(err), device_failure(err, path_));
}

OpenResult DeviceLine::not_a_terminal() {
    return opened(OpenResult::not_a_serial_port, "not a serial device");
}

OpenResult DeviceLine::settings_refused() {
    return opened(OpenResult::unsupported_settings, "the device refused the settings");
}

OpenResult DeviceLine::claim(int fd, const termios& original) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved at once, since the lookups in device_failure make system calls that may
        // change it.
        const int err = errno;
        return opened(err == EWOULDBLOCK ? OpenResult::already_open : OpenResult::failed,
                      device_failure(err, path_));
    }
    ::ioctl(fd, TIOCEXCL);
    original_ = original;
    restore_ = SerialLineRestore(fd, original_);
    return OpenResult::ok;
}

void DeviceLine::start(int fd, const LineSettings& settings) {
    attach(fd);
    baud_ = settings.baud;
    // One start bit, the data bits, the stop bits and a parity bit if used: 8 data bits, no parity
    // and 1 stop bit make 10; 7 with parity and 2 stop bits make 11.
    bits_per_byte_ =
        1 + settings.word_length + settings.stop_bits + (settings.parity == Parity::none ? 0 : 1);
}

void DeviceLine::unclaim(int fd) {
    ::tcsetattr(fd, TCSANOW, &original_);
    // The lock is lifted last, so that a program waiting for the device cannot take it before its
    // settings are back.
    restore_.reset();
    ::ioctl(fd, TIOCNXCL);
    ::flock(fd, LOCK_UN);
}

int DeviceLine::release() {
    // Read before detach(), which sets the stored descriptor to -1.
    const int fd = this->fd();
    detach();
    unclaim(fd);
    return fd;
}

Nanos DeviceLine::wire_time(std::size_t bytes) {
    if (baud_ == 0) return Nanos(0);
    // Multiplying before dividing keeps the fraction of a byte time: 96 bytes of 10 bits at 9600
    // baud give 100,000,000 ns, a tenth of a second.
    return Nanos(static_cast<std::int64_t>(bytes * bits_per_byte_ * 1'000'000'000ull / baud_));
}

// EWOULDBLOCK is not among these cases; claim() maps it to already_open itself.
OpenResult open_result_of(int err) {
    return err == EBUSY    ? OpenResult::already_open
           : err == ENOENT ? OpenResult::no_such_port
                           : OpenResult::failed;
}

ModemStatus status_when_unreadable(int err) {
    const bool gone = err == EIO || err == ENODEV || err == ENXIO;
    if (gone) return {};
    return {true, true};
}

}  // namespace e7700::detail
