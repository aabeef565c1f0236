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

#include "platform/detail/serial_fd_port.h"

namespace e7700 {
namespace {

class TcpSerialPort final : public detail::FdSerialPort {
  public:
    TcpSerialPort(Clock& clock, std::string host, std::string service)
        : FdSerialPort(clock, true), host_(std::move(host)), service_(std::move(service)) {}
    ~TcpSerialPort() override { close(); }

    OpenResult open(const LineSettings&) override {
        if (is_open()) return OpenResult::already_open;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host_.c_str(), service_.c_str(), &hints, &found) != 0 || !found)
            return OpenResult::no_such_port;
        OpenResult result = OpenResult::failed;
        for (addrinfo* a = found; a; a = a->ai_next) {
            const int fd = connect_one(*a);
            if (fd >= 0) {
                attach(fd);
                result = OpenResult::ok;
                break;
            }
        }
        ::freeaddrinfo(found);
        return result;
    }

    void close() override {
        if (!is_open()) return;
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
        return ::send(fd(), data, size, MSG_NOSIGNAL);
    }

    // A non-blocking connect within kTcpConnectTimeout; the socket, or -1.
    int connect_one(const addrinfo& a) {
        const int fd =
            ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
        if (fd < 0) return -1;
        if (::connect(fd, a.ai_addr, a.ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                ::close(fd);
                return -1;
            }
            pollfd p{fd, POLLOUT, 0};
            int err = 0;
            socklen_t len = sizeof err;
            const Nanos deadline = clock().now() + kTcpConnectTimeout;
            if (clock().poll_until(std::span(&p, 1), deadline) <= 0 ||
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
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
};

}  // namespace

std::unique_ptr<SerialPort> make_tcp_port(Clock& clock, std::string host, std::string service) {
    return std::make_unique<TcpSerialPort>(clock, std::move(host), std::move(service));
}

}  // namespace e7700
