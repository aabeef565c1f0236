// SPDX-License-Identifier: MIT
#include "platform/serial_libserialport.h"

#include <fcntl.h>
#include <libserialport.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/detail/device_line.h"

namespace e7700 {
namespace {

// Drives a serial device through libserialport, with DeviceLine as the base that is handed the
// descriptor. Opening keeps a fixed order: find the port, read the device's settings, open it,
// claim it, configure it, start it; a failure on the way undoes the steps already taken. The port
// structure is allocated by open and freed by close or by a failed open.
sp_parity library_parity(Parity p) {
    switch (p) {
        case Parity::odd:
            return SP_PARITY_ODD;
        case Parity::even:
            return SP_PARITY_EVEN;
        case Parity::space:
            return SP_PARITY_SPACE;
        case Parity::mark:
            return SP_PARITY_MARK;
        case Parity::none:
            break;
    }
    return SP_PARITY_NONE;
}

// The settings of the device before the library touches it: it puts the device in raw mode
// as it opens it.
bool read_original(const std::string& path, termios& original) {
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the device from
    // becoming the process's controlling terminal.
    const int probe = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return false;
    const bool read = ::tcgetattr(probe, &original) == 0;
    ::close(probe);
    return read;
}

class LibrarySerialPort final : public detail::DeviceLine {
  public:
    LibrarySerialPort(Clock& clock, std::string path) : DeviceLine(clock, std::move(path)) {}
    // Closes here because a base class destructor could no longer reach this class's port_ or its
    // overrides.
    ~LibrarySerialPort() override { close(); }

    OpenResult open(const LineSettings& settings) override {
        if (is_open()) return opened(OpenResult::already_open, "open already");
        if (const OpenResult r = check_before_open(settings); r != OpenResult::ok) return r;
        if (sp_get_port_by_name(path().c_str(), &port_) != SP_OK) {
            port_ = nullptr;
            return not_a_terminal();
        }
        const OpenResult r = open_port(settings);
        // open_port leaves the device closed when it fails, so only the port structure remains to
        // be freed.
        if (r != OpenResult::ok) free_port();
        return r;
    }

    void close() override {
        if (!is_open()) return;
        // The base class lets go while the descriptor is still open; sp_close then closes it, and
        // the structure it works on is freed last.
        release();
        sp_close(port_);
        free_port();
    }

    void set_xon_xoff(bool on) override {
        if (is_open()) sp_set_xon_xoff(port_, on ? SP_XONXOFF_INOUT : SP_XONXOFF_DISABLED);
    }
    void set_rts(bool on) override {
        if (is_open()) sp_set_rts(port_, on ? SP_RTS_ON : SP_RTS_OFF);
    }
    void set_dtr(bool on) override {
        if (is_open()) sp_set_dtr(port_, on ? SP_DTR_ON : SP_DTR_OFF);
    }

    ModemStatus modem_status() override {
        if (!is_open()) return {};
        sp_signal signals{};
        if (sp_get_signals(port_, &signals) != SP_OK)
            return detail::status_when_unreadable(sp_last_error_code());
        return {(signals & SP_SIG_DSR) != 0, (signals & SP_SIG_DCD) != 0};
    }

    void set_break(bool on) override {
        if (!is_open()) return;
        if (on)
            sp_start_break(port_);
        else
            sp_end_break(port_);
    }

  private:
    OpenResult open_port(const LineSettings& s) {
        termios original{};
        const bool have_original = read_original(path(), original);
        if (sp_open(port_, SP_MODE_READ_WRITE) != SP_OK) return refused(sp_last_error_code());
        int fd = -1;
        sp_get_port_handle(port_, &fd);
        // When the probe could not read the settings, they are taken from the library's own
        // descriptor, after its open has already touched them.
        if (!have_original && ::tcgetattr(fd, &original) != 0) {
            sp_close(port_);
            return not_a_terminal();
        }
        // The claim comes before the configuration, so a device refused here never gets this
        // line's speed and format.
        if (const OpenResult claimed = claim(fd, original); claimed != OpenResult::ok) {
            sp_close(port_);
            return claimed;
        }
        // The chain stops at the first setting the library refuses; the later ones are not tried.
        const bool configured = sp_set_baudrate(port_, static_cast<int>(s.baud)) == SP_OK &&
                                sp_set_bits(port_, s.word_length) == SP_OK &&
                                sp_set_parity(port_, library_parity(s.parity)) == SP_OK &&
                                sp_set_stopbits(port_, s.stop_bits) == SP_OK &&
                                sp_set_flowcontrol(port_, SP_FLOWCONTROL_NONE) == SP_OK;
        if (!configured) {
            // unclaim takes the descriptor, so it must run before sp_close ends it.
            unclaim(fd);
            sp_close(port_);
            return settings_refused();
        }
        start(fd, s);
        // Both setters do nothing while is_open() is false, so they come after start(); the line
        // begins with RTS and DTR off.
        set_rts(false);
        set_dtr(false);
        return opened(OpenResult::ok);
    }

    void free_port() {
        sp_free_port(port_);
        port_ = nullptr;
    }

    std::size_t os_output_pending() override {
        // The library reports an error as a negative number. It counts as nothing waiting, since
        // -1 cast to size_t would become a huge count.
        const int queued = is_open() ? sp_output_waiting(port_) : 0;
        return queued > 0 ? static_cast<std::size_t>(queued) : 0;
    }

    void flush_os() override { sp_flush(port_, SP_BUF_BOTH); }

    sp_port* port_ = nullptr;
};

}  // namespace

bool libserialport_lists(const std::string& path) {
    sp_port* port = nullptr;
    // A successful lookup allocates a structure that the caller must free, even though only the
    // answer is wanted here.
    if (sp_get_port_by_name(path.c_str(), &port) != SP_OK) return false;
    sp_free_port(port);
    return true;
}

std::unique_ptr<SerialPort> make_libserialport_port(Clock& clock, std::string path) {
    return std::make_unique<LibrarySerialPort>(clock, std::move(path));
}

}  // namespace e7700
