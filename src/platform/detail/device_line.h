// SPDX-License-Identifier: MIT
// What both local-device back ends share: the checks before an open, the exclusive claim (a
// lock other programs see, and TIOCEXCL), the device's original settings put back on close and
// on every way out of the process, and the line's timing for waits on the output queue.
#pragma once

#include <termios.h>

#include <string>

#include "platform/detail/serial_fd_port.h"
#include "platform/serial_restore.h"

namespace e7700::detail {

class DeviceLine : public FdSerialPort {
  protected:
    DeviceLine(Clock& clock, std::string path)
        : FdSerialPort(clock, false), path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // ok when the settings are valid and the path names a character device; else why not
    // (and open_failure() says it in words).
    OpenResult check_before_open(const LineSettings& settings);
    // Locks `fd` against other programs and remembers `original` (the settings before the tool
    // changed them) to be put back. A failure leaves nothing locked; open_failure() names the
    // holder when its lock tells it.
    OpenResult claim(int fd, const termios& original);
    // The failures of an open, each with its reason for open_failure(): an open(2) that failed
    // with errno `err`, a device that is no terminal, settings the device refused.
    OpenResult refused(int err);
    OpenResult not_a_terminal();
    OpenResult settings_refused();
    // Starts using `fd` with the line timing of `settings`.
    void start(int fd, const LineSettings& settings);
    // Stops using the descriptor, puts its original settings back and lifts the lock; the
    // caller closes the descriptor. The descriptor it had.
    int release();
    // Puts back the original settings and lifts the lock of a descriptor that was claimed but
    // never started (a configuration that failed).
    void unclaim(int fd);

    Nanos wire_time(std::size_t bytes) override;
    bool zero_read_is_end() const override { return false; }

  private:
    std::string path_;
    termios original_{};
    SerialLineRestore restore_;
    std::uint32_t baud_ = 0;
    std::uint32_t bits_per_byte_ = 10;
};

// The open result of an errno from opening a device.
OpenResult open_result_of(int err);

// The modem status of a device whose status lines could not be read (errno `err`): a device
// that hung up or went away has no lines up; one that never had status lines (a
// pseudo-terminal) counts as present.
ModemStatus status_when_unreadable(int err);

}  // namespace e7700::detail
