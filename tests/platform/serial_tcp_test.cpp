// SPDX-License-Identifier: MIT
#include "platform/serial_tcp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace e7700 {
namespace {

using namespace std::chrono_literals;

// A listening socket on the loopback interface with an ephemeral port.
class Listener {
  public:
    // The port is left at 0 in the zeroed address, so bind picks a free one and getsockname writes
    // it back into the same structure. It arrives in network byte order, hence ntohs before it
    // becomes text.
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = std::to_string(ntohs(a.sin_port));
    }
    ~Listener() {
        if (peer_ >= 0) ::close(peer_);
        ::close(fd_);
    }
    const std::string& port() const { return port_; }
    // Blocks until a connection is queued. The descriptor stays owned by the listener, so callers
    // use it but don't close it themselves.
    int accept() { return peer_ = ::accept(fd_, nullptr, nullptr); }
    void close_peer() {
        ::close(peer_);
        // Marks the peer as gone, so the destructor doesn't close the same descriptor number
        // twice.
        peer_ = -1;
    }
    int release() {  // stops listening: the port refuses from now on
        ::close(fd_);
        // A fresh, unbound socket takes the old one's place, which leaves the destructor a
        // descriptor of its own to close. port_ keeps the number that now refuses.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        return 0;
    }

  private:
    int fd_ = -1;
    int peer_ = -1;
    std::string port_;
};

// Waits up to two seconds for input, then does a single read of at most 256 bytes. End of file and
// errors both come back as an empty string.
std::string read_some(int fd) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 2000);
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

TEST(SerialTcp, CarriesBytesAndXonXoffAndSeesTheOtherSideClose) {
    Listener listener;
    VirtualClock clock;
    auto port = make_tcp_port(clock, "127.0.0.1", listener.port());
    // The kernel completes the connection from the listen backlog, so open can succeed before
    // accept is called and one thread can play both ends.
    ASSERT_EQ(port->open({}), OpenResult::ok);
    const int peer = listener.accept();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(port->open({}), OpenResult::already_open);
    EXPECT_TRUE(port->modem_status().dsr);
    EXPECT_TRUE(port->modem_status().dcd);

    // Flow control is not yet switched on here, and an XOFF among the data must reach the peer as
    // the plain byte 0x13.
    const std::uint8_t out[] = {'h', 'i', kXoff};
    EXPECT_TRUE(port->put_bytes(out));
    EXPECT_EQ(read_some(peer), "hi\x13");

    port->set_xon_xoff(true);
    // The literal is split because a hex escape takes every hex digit after it: "\x13b" would be
    // one escape, not 0x13 followed by 'b'.
    ASSERT_EQ(::write(peer,
                      "a\x13"
                      "b",
                      3),
              3);
    EXPECT_EQ(port->get_byte_wait(36), 'a');
    // The XOFF between the two letters is acted on and never handed to the reader.
    EXPECT_EQ(port->get_byte_wait(36), 'b');
    EXPECT_TRUE(port->put_byte('z'));  // held by the XOFF
    EXPECT_FALSE(port->transmit_empty());
    // 0x11 is XON, which lets the held 'z' go.
    ASSERT_EQ(::write(peer, "\x11", 1), 1);
    EXPECT_TRUE(port->wait_transmit_empty(clock.now() + 1s));
    EXPECT_EQ(read_some(peer), "z");

    ASSERT_EQ(::write(peer, "last", 4), 4);
    listener.close_peer();
    char line[16];
    // No carriage return was sent, yet the four bytes written before the close must still be
    // delivered.
    EXPECT_EQ(port->read_line(line, SerialPort::LineEnd::cr, 1s), 4u);
    EXPECT_FALSE(port->modem_status().dsr);
    EXPECT_FALSE(port->modem_status().dcd);
    port->close();
    EXPECT_FALSE(port->is_open());
}

TEST(SerialTcp, RefusedOrUnknownPeerFailsToOpenAndSaysWhy) {
    VirtualClock clock;
    Listener listener;
    const std::string port_number = listener.port();
    listener.release();
    auto refused = make_tcp_port(clock, "127.0.0.1", port_number);
    EXPECT_EQ(refused->open({}), OpenResult::failed);
    EXPECT_EQ(refused->open_failure(), std::strerror(ECONNREFUSED));
    // The .invalid domain is reserved and never resolves, so this fails at the name lookup, with a
    // different result from a refusal.
    auto unknown = make_tcp_port(clock, "no-such-host.invalid", "1");
    EXPECT_EQ(unknown->open({}), OpenResult::no_such_port);
    EXPECT_FALSE(unknown->open_failure().empty());
}

// A peer that takes no more connections (its backlog full) lets a connect hang until the
// time-out the port was made with.
TEST(SerialTcp, AConnectionNotMadeInTimeFailsTimedOutAfterItsTimeOut) {
    RealClock clock;
    const int full = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // With a backlog of 0, Linux still queues one connection. Nothing here calls accept, so that
    // place stays taken while first is open.
    ASSERT_EQ(::listen(full, 0), 0);
    ::getsockname(full, reinterpret_cast<sockaddr*>(&a), &len);
    const std::string port_number = std::to_string(ntohs(a.sin_port));
    auto first = make_tcp_port(clock, "127.0.0.1", port_number);  // takes the one place
    ASSERT_EQ(first->open({}), OpenResult::ok);

    auto port = make_tcp_port(clock, "127.0.0.1", port_number, 100ms);
    EXPECT_EQ(port->open({}), OpenResult::failed);
    EXPECT_EQ(port->open_failure(), "timed out after 0.1 s");
    ::close(full);
    // The default limit is checked through its text alone, which spares the test a five-second
    // wait.
    EXPECT_EQ(seconds_text(kTcpConnectTimeout), "5 s");
}

}  // namespace
}  // namespace e7700
