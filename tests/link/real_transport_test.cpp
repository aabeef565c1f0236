// SPDX-License-Identifier: MIT
// Whole connections over the real transports: TCP to a socket the test listens on, and a
// serial device played by a pseudo-terminal. The simulated PBX serves the far end in a thread
// on the real clock; the tool runs on its virtual clock as always.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>

#include "link/connection.h"
#include "link/data_ops.h"
#include "pbx_thread.h"
#include "platform/serial_device.h"
#include "platform/serial_tcp.h"
#include "support/console_fixture.h"
#include "support/pseudo_terminal.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

class RealTransportTest : public ConsoleTest {
  protected:
    // Connects, reads some records, probes, releases.
    void session_over(std::unique_ptr<SerialPort> port) {
        ComPorts ports;
        ports.attach(0, std::move(port));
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
};

TEST_F(RealTransportTest, SessionOverTcp) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::listen(listener, 1);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    {
        PbxThread pbx(
            [listener](const std::atomic<bool>& stop) {
                pollfd p{listener, POLLIN, 0};
                while (!stop && ::poll(&p, 1, 50) <= 0) {
                }
                return stop ? -1 : ::accept(listener, nullptr, nullptr);
            },
            "4711");
        session_over(make_tcp_port(clock, "127.0.0.1", std::to_string(ntohs(a.sin_port))));
    }
    ::close(listener);
}

TEST_F(RealTransportTest, SessionOverAPseudoTerminal) {
    if (!pseudo_terminals_available()) GTEST_SKIP() << kNoPseudoTerminal;
    int master = -1, slave = -1;
    char name[128];
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);  // the tool opens it by its path
    PbxThread pbx([master](const std::atomic<bool>&) { return master; }, "4711");
    session_over(make_device_port(clock, name));
}

}  // namespace
}  // namespace e7700::testing
