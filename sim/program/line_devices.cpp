// SPDX-License-Identifier: MIT
#include "sim/program/line_devices.h"

#include "platform/termios_speed.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace e7700::sim {

namespace {

// Opens the operating system's end of the simulated line and hands the caller a bare descriptor to
// own. The three open functions share one pattern: set up in steps, and on a failed step build the
// error text from errno, close what is already open and return -1. The text is built before close,
// because close may overwrite errno. A serial device also needs its earlier settings back, so its
// open and close functions work as a pair around the caller's termios.
std::string reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

int open_tcp_listener(const std::string& host, unsigned port, unsigned& bound_port,
                      std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = host + ": " + gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    // Tries the resolved addresses in order and stops at the first that can be bound and listened
    // on, so a name that resolves to both IPv6 and IPv4 is served on one of them.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, 8) != 0) {
            error = reason("cannot listen on " + host + ":" + service);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) return -1;
    // The kernel picks the port when 0 was asked for, so the real one is read back from the
    // socket. sockaddr_storage has room for either family, and the family decides where the port
    // lies.
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    bound_port =
        ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                          : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    return fd;
}

int open_pty(std::string& slave_path, std::string& error) {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = reason("posix_openpt");
        return -1;
    }
    char name[128];
    // The slave side can't be opened before it is granted and unlocked, so these calls come before
    // its name is used.
    if (grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname_r(fd, name, sizeof name) != 0) {
        error = reason("pseudo-terminal");
        close(fd);
        return -1;
    }
    slave_path = name;
    // Raw mode, set through the slave; the settings stay with the terminal.
    const int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave >= 0) {
        termios t{};
        if (tcgetattr(slave, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(slave, TCSANOW, &t);
        }
        close(slave);
    }
    return fd;
}

int open_serial_device(const std::string& path, const SerialParameters& p, termios& original,
                       std::string& error) {
    const speed_t speed = termios_speed(p.baud);
    if (speed == B0) {
        error = "no such serial speed: " + std::to_string(p.baud);
        return -1;
    }
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = reason("cannot open " + path);
        return -1;
    }
    // Further opens are refused from here on, and the settings are saved before anything changes
    // them.
    if (ioctl(fd, TIOCEXCL) != 0 || tcgetattr(fd, &original) != 0) {
        error = reason(path);
        close(fd);
        return -1;
    }
    termios t = original;
    cfmakeraw(&t);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    t.c_cflag |= CLOCAL | CREAD;
    // cfmakeraw leaves CS8 set, and OR-ing CS7 onto it would still read as CS8, so the size bits
    // are cleared first along with inherited parity, stop-bit and RTS/CTS settings.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CMSPAR | CRTSCTS);
    t.c_cflag |= p.data_bits == 7 ? CS7 : CS8;
    if (p.stop_bits == 2) t.c_cflag |= CSTOPB;
    switch (p.parity) {
        case Parity::None:
            break;
        case Parity::Odd:
            t.c_cflag |= PARENB | PARODD;
            break;
        case Parity::Even:
            t.c_cflag |= PARENB;
            break;
        // With CMSPAR the parity bit is constant, and PARODD selects its value: clear for space,
        // set for mark.
        case Parity::Space:
            t.c_cflag |= PARENB | CMSPAR;
            break;
        case Parity::Mark:
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
    }
    // Binary packets may hold the XON and XOFF byte values, which must pass as data.
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        error = reason("cannot set the line parameters of " + path);
        close(fd);
        return -1;
    }
    set_dtr(fd, true);
    return fd;
}

// Restoring needs the descriptor, so it comes before close; `original` must be the one filled by
// open_serial_device.
void close_serial_device(int fd, const termios& original) {
    tcsetattr(fd, TCSANOW, &original);
    close(fd);
}

// RTS moves together with DTR; the other modem lines keep their state.
void set_dtr(int fd, bool on) {
    int bits = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
}

}  // namespace e7700::sim
