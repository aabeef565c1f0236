// SPDX-License-Identifier: MIT
// Serial lines' settings as they stood before the tool changed them, put back on every way out
// of the process: a port's close puts them back itself, and for a line still open when the
// process ends by a fatal signal or by exit() the settings remembered here are put back, so
// that the device is never left raw at another speed for the next program that opens it.
#pragma once

#include <termios.h>

namespace e7700 {

class SerialLineRestore {
  public:
    SerialLineRestore() = default;
    // Remembers `original` for the line open on `fd` until this object is destroyed or reset.
    SerialLineRestore(int fd, const termios& original);
    SerialLineRestore(SerialLineRestore&& other) noexcept;
    SerialLineRestore& operator=(SerialLineRestore&& other) noexcept;
    SerialLineRestore(const SerialLineRestore&) = delete;
    SerialLineRestore& operator=(const SerialLineRestore&) = delete;
    // Forgets the line (the port puts its settings back itself as it closes).
    ~SerialLineRestore();

    void reset() noexcept;

  private:
    int slot_ = -1;  // in the table the signal handler reads; -1 when not registered
};

// Puts back the remembered settings of every line still open. Async-signal-safe: the handlers
// of fatal signals call it, and it runs at exit().
void restore_serial_lines() noexcept;

}  // namespace e7700
