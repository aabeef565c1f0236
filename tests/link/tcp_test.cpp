// A whole connection over TCP: the simulated PBX serves a socket the test listens on, in a
// thread of its own on the real clock; the tool runs on its virtual clock as always.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "link/connection.h"
#include "link/data_ops.h"
#include "platform/serial_tcp.h"
#include "sim/connection.h"
#include "sim/factory_data.h"
#include "support/console_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

// Serves a single accepted connection. The socket is already listening when the constructor
// returns, so the tool may connect before the thread reaches accept; the kernel queues it.
class PbxServer {
  public:
    PbxServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 1);
        // The port was left 0 for bind, so the kernel picked a free one; it is read back here for
        // the tool to connect to.
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = std::to_string(ntohs(a.sin_port));
        settings_.password = "4711";
        // Started last: serve() reads listener_ and settings_ without a lock, and neither changes
        // again until the thread is joined.
        thread_ = std::thread([this] { serve(); });
    }
    ~PbxServer() {
        // The flag must be set before the join, or serve() would not leave its loops. The listener
        // is closed only afterwards, since the thread may still be polling it.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    const std::string& port() const { return port_; }

  private:
    void serve() {
        RealClock clock;
        sim::NullTrace trace;
        sim::Pbx pbx(sim::Units::Both, sim::factory_image(), {93, 10, 4, 1, 4, 22, 0, 1},
                     clock.now());
        pollfd p{listener_, POLLIN, 0};
        while (!stop_ && ::poll(&p, 1, 50) <= 0) {
        }
        if (stop_) return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        sim::Connection line(pbx, settings_, trace, 1, clock.now());
        std::uint8_t buf[512];
        while (!stop_) {
            pollfd q{fd, POLLIN, 0};
            int wait_ms = 20;
            // Nanoseconds become whole milliseconds, kept within 0 to 20: an event 7.9 ms away
            // waits 7, one already due waits 0, and one a second away waits 20, so that stop_ is
            // still looked at often.
            if (auto next = line.next_event_time())
                wait_ms = std::clamp<int>(
                    static_cast<int>((*next - clock.now()).count() / 1'000'000), 0, 20);
            if (::poll(&q, 1, wait_ms) > 0) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0) break;
                line.receive(std::span(buf, static_cast<std::size_t>(n)), clock.now());
            }
            const auto out = line.output(clock.now());
            // Without MSG_NOSIGNAL, sending after the tool has closed its end would raise SIGPIPE
            // and end the whole test process.
            if (!out.empty() && ::send(fd, out.data(), out.size(), MSG_NOSIGNAL) < 0) break;
        }
        ::close(fd);
    }

    int listener_ = -1;
    std::string port_;
    sim::SessionSettings settings_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

class TcpLinkTest : public ConsoleTest {};

TEST_F(TcpLinkTest, ConnectReadAndReleaseOverTcp) {
    // Declared before the ports and the link so that it is destroyed after them: the PBX outlives
    // the tool's end of the socket.
    PbxServer server;
    ComPorts ports;
    ports.attach(0, make_tcp_port(clock, "127.0.0.1", server.port()));
    Link link(console, ports);
    ASSERT_EQ(connect_direct(link, 0, {}, NlMode::cr_lf, "4711"), ConnectResult::connected);
    link.record_connection(LinkState::rs232c, 0, NlMode::cr_lf, 9600, false);
    EXPECT_EQ(link.active.pbx_id, "ZR-LM7700");
    const DataBlock& b = kDataBlocks[0];
    EXPECT_EQ(read_records(link, b.id, 0, 0, 10), TransactResult::accepted);
    EXPECT_EQ(reply_words(link).size(), 10u);
    EXPECT_EQ(probe_unit(link, 1), TransactResult::accepted);
    EXPECT_EQ(release_direct(link, 0, NlMode::cr_lf), 0);
    EXPECT_FALSE(ports.at(0)->is_open());
}

}  // namespace
}  // namespace e7700::testing
