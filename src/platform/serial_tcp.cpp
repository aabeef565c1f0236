// SPDX-License-Identifier: MIT
#include "platform/serial_tcp.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/detail/serial_fd_port.h"

namespace e7700 {
namespace {

// Carries the serial-port interface over one non-blocking TCP socket. open() resolves the host,
// tries its addresses through connect_one() and passes the first connected descriptor to attach();
// close() lets go of it with detach() and closes it. Output leaves through write_some(), and
// modem_status() works out both status lines from whether the peer still holds the connection. The
// line settings given to open() are not used, since a raw stream has no speed or parity.
class TcpSerialPort final : public detail::FdSerialPort {
  public:
    TcpSerialPort(Clock& clock, std::string host, std::string service, Nanos connect_timeout)
        : FdSerialPort(clock, true),
          host_(std::move(host)),
          service_(std::move(service)),
          connect_timeout_(connect_timeout) {}
    // Closed here because a virtual close() called from the base destructor would no longer reach
    // this class's override.
    ~TcpSerialPort() override { close(); }

    OpenResult open(const LineSettings&) override {
        if (is_open()) return opened(OpenResult::already_open, "open already");
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        // getaddrinfo reports through its return value, not errno, hence gai_strerror for the
        // text.
        if (const int rc = ::getaddrinfo(host_.c_str(), service_.c_str(), &hints, &found);
            rc != 0 || !found)
            return opened(OpenResult::no_such_port, rc != 0 ? ::gai_strerror(rc) : "no address");
        // Each address of the host is tried in turn; the reason told is the last one's.
        std::string reason;
        OpenResult result = OpenResult::failed;
        for (addrinfo* a = found; a; a = a->ai_next) {
            const int fd = connect_one(*a, reason);
            if (fd >= 0) {
                attach(fd);
                result = OpenResult::ok;
                break;
            }
        }
        ::freeaddrinfo(found);
        return opened(result, std::move(reason));
    }

    void close() override {
        if (!is_open()) return;
        // Copied first, so that ::close still has the number once detach() has let go of it.
        const int fd = this->fd();
        detach();
        ::close(fd);
    }

    void set_xon_xoff(bool on) override { set_user_flow_control(on); }
    void set_rts(bool) override {}
    void set_dtr(bool) override {}
    void set_break(bool) override {}

    ModemStatus modem_status() override {
        if (!is_open()) return {};
        fill();
        bool up = !input_ended();
        if (up) {
            pollfd p{fd(), POLLRDHUP, 0};
            // A deadline of now makes this a look without waiting; 0 means nothing to report and
            // the line stays up. POLLRDHUP has to be asked for, while poll reports POLLHUP and
            // POLLERR unasked.
            if (clock().poll_until(std::span(&p, 1), clock().now()) > 0 &&
                (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
                fill();  // data that came before the end is still read
                up = false;
            }
        }
        return {up, up};
    }

  private:
    long write_some(const std::uint8_t* data, std::size_t size) override {
        // MSG_NOSIGNAL makes a send on a broken connection fail with EPIPE instead of raising
        // SIGPIPE.
        return ::send(fd(), data, size, MSG_NOSIGNAL);
    }

    // A non-blocking connect within the connect time-out; the socket, or -1 with `reason`
    // set.
    int connect_one(const addrinfo& a, std::string& reason) {
        // SOCK_NONBLOCK lets connect() return at once, so that the time-out below decides how long
        // to wait and not the kernel's own, much longer one.
        const int fd =
            ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
        if (fd < 0) {
            reason = std::strerror(errno);
            return -1;
        }
        if (::connect(fd, a.ai_addr, a.ai_addrlen) != 0) {
            // EINPROGRESS is the normal answer of a non-blocking connect; any other error is final
            // for this address. The text is made before ::close, which may change errno.
            if (errno != EINPROGRESS) {
                reason = std::strerror(errno);
                ::close(fd);
                return -1;
            }
            pollfd p{fd, POLLOUT, 0};
            int err = 0;
            socklen_t len = sizeof err;
            const Nanos deadline = clock().now() + connect_timeout_;
            const int ready = clock().poll_until(std::span(&p, 1), deadline);
            // POLLOUT tells only that the attempt has ended; SO_ERROR tells how, 0 for connected
            // or, say, ECONNREFUSED.
            if (ready <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
                // err is set when the connection itself failed; errno speaks when the poll or
                // getsockopt did.
                reason = ready == 0 ? "timed out after " + seconds_text(connect_timeout_)
                                    : std::strerror(err != 0 ? err : errno);
                ::close(fd);
                return -1;
            }
        }
        const int one = 1;  // requests are small and the turnaround matters
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return fd;
    }

    std::string host_;
    std::string service_;
    Nanos connect_timeout_;
};

}  // namespace

std::string seconds_text(Nanos time) {
    char text[32];
    // %g drops trailing zeros: 1500 ms prints as "1.5 s", not "1.500000 s".
    std::snprintf(text, sizeof text, "%g s", std::chrono::duration<double>(time).count());
    return text;
}

std::unique_ptr<SerialPort> make_tcp_port(Clock& clock, std::string host, std::string service,
                                          Nanos connect_timeout) {
    return std::make_unique<TcpSerialPort>(clock, std::move(host), std::move(service),
                                           connect_timeout);
}

}  // namespace e7700
