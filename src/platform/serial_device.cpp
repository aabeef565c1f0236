// SPDX-License-Identifier: MIT
#include "platform/serial_device.h"

#include <fcntl.h>
#include <libserialport.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/detail/serial_fd_port.h"
#include "platform/termios_speed.h"

namespace e7700 {
namespace {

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

bool settings_valid(const LineSettings& s) {
    return termios_speed(s.baud) != B0 && (s.word_length == 7 || s.word_length == 8) &&
           (s.stop_bits == 1 || s.stop_bits == 2) && static_cast<int>(s.parity) <= 4;
}

// Raw mode with the line settings, on termios (used for devices the library does not list).
bool configure_termios(int fd, const LineSettings& s) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    t.c_cflag |= s.word_length == 7 ? CS7 : CS8;
    if (s.stop_bits == 2) t.c_cflag |= CSTOPB;
    switch (s.parity) {
        case Parity::odd:
            t.c_cflag |= PARENB | PARODD;
            break;
        case Parity::even:
            t.c_cflag |= PARENB;
            break;
        case Parity::space:
            t.c_cflag |= PARENB | CMSPAR;
            break;
        case Parity::mark:
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case Parity::none:
            break;
    }
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, termios_speed(s.baud));
    ::cfsetospeed(&t, termios_speed(s.baud));
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

class DeviceSerialPort final : public detail::FdSerialPort {
  public:
    DeviceSerialPort(Clock& clock, std::string path)
        : FdSerialPort(clock, false), path_(std::move(path)) {}
    ~DeviceSerialPort() override { close(); }

    OpenResult open(const LineSettings& settings) override {
        if (is_open()) return OpenResult::already_open;
        if (!settings_valid(settings)) return OpenResult::unsupported_settings;
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0) return OpenResult::no_such_port;
        if (!S_ISCHR(st.st_mode)) return OpenResult::not_a_serial_port;
        const OpenResult r =
            sp_port_of_path() ? open_with_library(settings) : open_with_termios(settings);
        if (r != OpenResult::ok) return r;
        baud_ = settings.baud;
        bits_per_byte_ = 1 + settings.word_length + settings.stop_bits +
                         (settings.parity == Parity::none ? 0 : 1);
        set_rts(false);
        set_dtr(false);
        return OpenResult::ok;
    }

    void close() override {
        if (!is_open()) return;
        const int fd = this->fd();
        set_xon_xoff(false);
        detach();
        ::tcsetattr(fd, TCSANOW, &original_);
        ::ioctl(fd, TIOCNXCL);
        ::flock(fd, LOCK_UN);
        if (sp_) {
            sp_close(sp_);
            sp_free_port(sp_);
            sp_ = nullptr;
        } else {
            ::close(fd);
        }
    }

    void set_xon_xoff(bool on) override {
        if (!is_open()) return;
        if (sp_) {
            sp_set_xon_xoff(sp_, on ? SP_XONXOFF_INOUT : SP_XONXOFF_DISABLED);
            return;
        }
        termios t{};
        if (::tcgetattr(fd(), &t) != 0) return;
        if (on) {
            t.c_iflag |= IXON | IXOFF;
            t.c_cc[VSTART] = kXon;
            t.c_cc[VSTOP] = kXoff;
        } else {
            t.c_iflag &= ~(IXON | IXOFF | IXANY);
        }
        ::tcsetattr(fd(), TCSANOW, &t);
    }

    void set_rts(bool on) override { set_modem_bit(TIOCM_RTS, on); }
    void set_dtr(bool on) override { set_modem_bit(TIOCM_DTR, on); }

    ModemStatus modem_status() override {
        if (!is_open()) return {};
        int bits = 0;
        if (::ioctl(fd(), TIOCMGET, &bits) != 0) {
            // A device that hung up or went away has no lines up; one that never had status
            // lines (a pseudo-terminal) counts as present.
            const bool gone = errno == EIO || errno == ENODEV || errno == ENXIO;
            if (gone) return {};
            return {true, true};
        }
        return {(bits & TIOCM_DSR) != 0, (bits & TIOCM_CD) != 0};
    }

    void set_break(bool on) override {
        if (is_open()) ::ioctl(fd(), on ? TIOCSBRK : TIOCCBRK);
    }

  private:
    bool sp_port_of_path() {
        sp_port* p = nullptr;
        if (sp_get_port_by_name(path_.c_str(), &p) != SP_OK) return false;
        sp_ = p;
        return true;
    }

    // Locks the descriptor against other programs and remembers its settings.
    OpenResult claim(int fd, termios* settings) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? OpenResult::already_open : OpenResult::failed;
        if (::tcgetattr(fd, settings) != 0) {
            ::flock(fd, LOCK_UN);
            return OpenResult::not_a_serial_port;
        }
        ::ioctl(fd, TIOCEXCL);
        return OpenResult::ok;
    }

    OpenResult open_with_library(const LineSettings& s) {
        // The library puts the device in raw mode as it opens it: read what stood before.
        const int probe = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        const bool have_original = probe >= 0 && ::tcgetattr(probe, &original_) == 0;
        if (probe >= 0) ::close(probe);
        auto fail = [this](OpenResult r) {
            sp_free_port(sp_);
            sp_ = nullptr;
            return r;
        };
        if (sp_open(sp_, SP_MODE_READ_WRITE) != SP_OK) {
            const int err = sp_last_error_code();
            return fail(err == EBUSY    ? OpenResult::already_open
                        : err == ENOENT ? OpenResult::no_such_port
                                        : OpenResult::failed);
        }
        int fd = -1;
        sp_get_port_handle(sp_, &fd);
        termios opened{};
        const OpenResult claimed = claim(fd, have_original ? &opened : &original_);
        if (claimed != OpenResult::ok) {
            sp_close(sp_);
            return fail(claimed);
        }
        const bool configured = sp_set_baudrate(sp_, static_cast<int>(s.baud)) == SP_OK &&
                                sp_set_bits(sp_, s.word_length) == SP_OK &&
                                sp_set_parity(sp_, library_parity(s.parity)) == SP_OK &&
                                sp_set_stopbits(sp_, s.stop_bits) == SP_OK &&
                                sp_set_flowcontrol(sp_, SP_FLOWCONTROL_NONE) == SP_OK;
        if (!configured) {
            ::tcsetattr(fd, TCSANOW, &original_);
            ::ioctl(fd, TIOCNXCL);
            ::flock(fd, LOCK_UN);
            sp_close(sp_);
            return fail(OpenResult::unsupported_settings);
        }
        attach(fd);
        return OpenResult::ok;
    }

    OpenResult open_with_termios(const LineSettings& s) {
        const int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            return err == EBUSY    ? OpenResult::already_open
                   : err == ENOENT ? OpenResult::no_such_port
                                   : OpenResult::failed;
        }
        if (!::isatty(fd)) {
            ::close(fd);
            return OpenResult::not_a_serial_port;
        }
        const OpenResult claimed = claim(fd, &original_);
        if (claimed != OpenResult::ok) {
            ::close(fd);
            return claimed;
        }
        if (!configure_termios(fd, s)) {
            ::tcsetattr(fd, TCSANOW, &original_);
            ::ioctl(fd, TIOCNXCL);
            ::flock(fd, LOCK_UN);
            ::close(fd);
            return OpenResult::unsupported_settings;
        }
        attach(fd);
        return OpenResult::ok;
    }

    void set_modem_bit(int bit, bool on) {
        if (is_open()) ::ioctl(fd(), on ? TIOCMBIS : TIOCMBIC, &bit);
    }

    std::size_t os_output_pending() override {
        int queued = 0;
        if (!is_open() || ::ioctl(fd(), TIOCOUTQ, &queued) != 0 || queued < 0) return 0;
        return static_cast<std::size_t>(queued);
    }

    Nanos wire_time(std::size_t bytes) override {
        if (baud_ == 0) return Nanos(0);
        return Nanos(static_cast<std::int64_t>(bytes * bits_per_byte_ * 1'000'000'000ull / baud_));
    }

    void flush_os() override { ::tcflush(fd(), TCIOFLUSH); }
    bool zero_read_is_end() const override { return false; }

    std::string path_;
    sp_port* sp_ = nullptr;
    termios original_{};
    std::uint32_t baud_ = 0;
    std::uint32_t bits_per_byte_ = 10;
};

}  // namespace

std::unique_ptr<SerialPort> make_device_port(Clock& clock, std::string path) {
    return std::make_unique<DeviceSerialPort>(clock, std::move(path));
}

}  // namespace e7700
