// SPDX-License-Identifier: MIT
#include "platform/serial_termios.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/detail/device_line.h"
#include "platform/termios_speed.h"

namespace e7700 {
namespace {

// Raw mode with the line settings.
bool configure(int fd, const LineSettings& s) {
    // Starts from the device's present settings, so that whatever is not changed below keeps its
    // value.
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    // CLOCAL makes the driver ignore the carrier line, so a peer without DCD neither blocks the
    // port nor hangs it up; CREAD turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    // The lines below only set bits, so the old choices must go first. cfmakeraw has set CS8, for
    // instance, and CS7 ORed onto it would still read as 8 bits.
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
        // CMSPAR makes the parity bit a constant: 0 without PARODD (space), 1 with it (mark).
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
    // With VMIN and VTIME both 0, a read never waits for bytes to come.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, termios_speed(s.baud));
    ::cfsetospeed(&t, termios_speed(s.baud));
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

// Drives a terminal device through its descriptor. open() goes in stages (check, open, claim,
// configure, start), and a stage that fails closes the descriptor and undoes the claim if there
// was one.
class TermiosSerialPort final : public detail::DeviceLine {
  public:
    TermiosSerialPort(Clock& clock, std::string path) : DeviceLine(clock, std::move(path)) {}
    ~TermiosSerialPort() override { close(); }

    OpenResult open(const LineSettings& settings) override {
        if (is_open()) return opened(OpenResult::already_open, "open already");
        if (const OpenResult r = check_before_open(settings); r != OpenResult::ok) return r;
        // O_NOCTTY keeps the device from becoming the process's controlling terminal. O_NONBLOCK
        // keeps open() from waiting for carrier, as CLOCAL is not set yet.
        const int fd = ::open(path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return refused(errno);
        termios original{};
        // The settings are read before configure() changes them, because claim() is given the
        // original ones.
        if (!::isatty(fd) || ::tcgetattr(fd, &original) != 0) {
            ::close(fd);
            return not_a_terminal();
        }
        if (const OpenResult claimed = claim(fd, original); claimed != OpenResult::ok) {
            ::close(fd);
            return claimed;
        }
        if (!configure(fd, settings)) {
            // Undone while the descriptor is still open, as its number may be given to another
            // file after ::close.
            unclaim(fd);
            ::close(fd);
            return settings_refused();
        }
        start(fd, settings);
        // Linux normally raises RTS and DTR when a serial device is opened, so both are dropped.
        // This has to follow start(): set_modem_bit() does nothing while the port is not open.
        set_rts(false);
        set_dtr(false);
        return opened(OpenResult::ok);
    }

    void close() override {
        if (is_open()) ::close(release());
    }

    void set_xon_xoff(bool on) override {
        termios t{};
        if (!is_open() || ::tcgetattr(fd(), &t) != 0) return;
        if (on) {
            // IXON stops our output when the peer sends XOFF; IXOFF lets the driver send XOFF and
            // XON for our input.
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
        if (::ioctl(fd(), TIOCMGET, &bits) != 0) return detail::status_when_unreadable(errno);
        return {(bits & TIOCM_DSR) != 0, (bits & TIOCM_CD) != 0};
    }

    void set_break(bool on) override {
        if (is_open()) ::ioctl(fd(), on ? TIOCSBRK : TIOCCBRK);
    }

  private:
    void set_modem_bit(int bit, bool on) {
        // TIOCMBIS and TIOCMBIC touch only the bits given, so changing RTS leaves DTR alone.
        if (is_open()) ::ioctl(fd(), on ? TIOCMBIS : TIOCMBIC, &bit);
    }

    std::size_t os_output_pending() override {
        int queued = 0;
        // A closed port, a failed ioctl or a negative count all read as nothing pending, so the
        // cast cannot wrap to a huge size.
        if (!is_open() || ::ioctl(fd(), TIOCOUTQ, &queued) != 0 || queued < 0) return 0;
        return static_cast<std::size_t>(queued);
    }

    void flush_os() override { ::tcflush(fd(), TCIOFLUSH); }
};

}  // namespace

std::unique_ptr<SerialPort> make_termios_port(Clock& clock, std::string path) {
    return std::make_unique<TermiosSerialPort>(clock, std::move(path));
}

}  // namespace e7700
