// SPDX-License-Identifier: MIT
// The libserialport back end on a pseudo-terminal pair. The library lists no /dev/pts/N, but it
// lists /dev/tty, the controlling terminal: each test runs in a child process whose controlling
// terminal is a fresh pty, and the test holds its master side. A pty has no modem-control
// lines; fake_modem_lines gives it a set the test can read and drive.
#include "platform/serial_libserialport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fake_modem_lines.h"
#include "support/pseudo_terminal.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using e7700::testing::fake_modem_lines;
using e7700::testing::set_far_end_lines;

constexpr const char* kControllingTerminal = "/dev/tty";

struct Pty {
    int master = -1;
    int slave = -1;  // the child's own view of the line, for its settings
};

// Every process's /dev/tty is one inode, so the port's lock on it is shared by all: the tests
// of this program running at once in other processes take turns by a lock of their own.
class TurnForTheControllingTerminal {
  public:
    TurnForTheControllingTerminal() {
        const auto path = std::filesystem::temp_directory_path() / "e7700-controlling-tty.lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~TurnForTheControllingTerminal() {
        if (fd_ >= 0) ::close(fd_);
    }

  private:
    int fd_ = -1;
};

// Runs `body` in a child whose controlling terminal is a new pty; the child's failures fail
// the test.
void in_pty_session(const std::function<void(Pty&)>& body) {
    const TurnForTheControllingTerminal turn;
    Pty pty;
    ASSERT_EQ(::openpty(&pty.master, &pty.slave, nullptr, nullptr, nullptr), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setsid();
        if (::ioctl(pty.slave, TIOCSCTTY, 0) != 0) ::_exit(2);
        ::fcntl(pty.master, F_SETFL, O_NONBLOCK);
        body(pty);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(pty.master);
    ::close(pty.slave);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

termios settings_of(int fd) {
    termios t{};
    ::tcgetattr(fd, &t);
    return t;
}

// A pty holds the speed and the stop bits; its driver forces 8 bits without parity, and the
// library refuses an open whose settings did not hold (below).
TEST(LibSerialPort, SetsTheLineAsAsked) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    struct Case {
        LineSettings settings;
        speed_t speed;
        bool two_stop_bits;
    };
    const Case cases[] = {
        {{9600, Parity::none, 1, 8}, B9600, false},
        {{4800, Parity::none, 2, 8}, B4800, true},
        {{1200, Parity::none, 1, 8}, B1200, false},
        {{19200, Parity::none, 2, 8}, B19200, true},
    };
    in_pty_session([&](Pty& pty) {
        VirtualClock clock;
        for (const Case& c : cases) {
            auto port = make_libserialport_port(clock, kControllingTerminal);
            ASSERT_EQ(port->open(c.settings), OpenResult::ok) << c.settings.baud;
            const termios t = settings_of(pty.slave);
            EXPECT_EQ(::cfgetospeed(&t), c.speed) << c.settings.baud;
            EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8)) << c.settings.baud;
            EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop_bits) << c.settings.baud;
            EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << "raw";
            port->close();
        }
    });
}

TEST(LibSerialPort, CarriesBytesBothWaysAndDrivesTheModemLines) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    in_pty_session([](Pty& pty) {
        VirtualClock clock;
        auto port = make_libserialport_port(clock, kControllingTerminal);
        set_far_end_lines(TIOCM_DTR | TIOCM_RTS);  // the tool's lines must drop as it opens
        ASSERT_EQ(port->open({}), OpenResult::ok);
        EXPECT_EQ(fake_modem_lines() & (TIOCM_DTR | TIOCM_RTS), 0);

        const std::uint8_t data[] = {'A', '\r', 0x00, 0xFF, 0x11, 0x13};
        EXPECT_TRUE(port->put_bytes(data));
        EXPECT_TRUE(port->wait_transmit_empty(clock.now() + 1s));
        EXPECT_EQ(testing::read_pty_master(pty.master), std::string("A\r\0\xFF\x11\x13", 6));
        ASSERT_EQ(::write(pty.master, "ok\r\xFF", 4), 4);
        char line[16];
        EXPECT_EQ(port->read_line(line, SerialPort::LineEnd::cr, 1s), 2u);
        EXPECT_STREQ(line, "ok");
        EXPECT_EQ(port->get_byte_wait(18), 0xFF);

        port->set_dtr(true);
        EXPECT_EQ(fake_modem_lines() & (TIOCM_DTR | TIOCM_RTS), TIOCM_DTR);
        port->set_rts(true);
        port->set_dtr(false);
        EXPECT_EQ(fake_modem_lines() & (TIOCM_DTR | TIOCM_RTS), TIOCM_RTS);

        set_far_end_lines(TIOCM_DSR);
        EXPECT_TRUE(port->modem_status().dsr);
        EXPECT_FALSE(port->modem_status().dcd);
        set_far_end_lines(TIOCM_CD);
        EXPECT_FALSE(port->modem_status().dsr);
        EXPECT_TRUE(port->modem_status().dcd);

        port->set_xon_xoff(true);
        EXPECT_EQ(settings_of(pty.slave).c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
        port->set_xon_xoff(false);
        EXPECT_EQ(settings_of(pty.slave).c_iflag & (IXON | IXOFF), 0u);

        // What arrived and was not read goes with a flush.
        ASSERT_EQ(::write(pty.master, "stale", 5), 5);
        EXPECT_TRUE(port->wait_readable(clock.now() + 1s));
        port->flush();
        EXPECT_TRUE(port->receive_empty());
        port->close();
        EXPECT_FALSE(port->is_open());
        EXPECT_EQ(port->modem_status().dcd, false);
        EXPECT_FALSE(port->put_byte('x'));
    });
}

TEST(LibSerialPort, CloseAndFailedOpensLeaveTheDeviceAsItWas) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    in_pty_session([](Pty& pty) {
        VirtualClock clock;
        const termios before = settings_of(pty.slave);
        auto first = make_libserialport_port(clock, kControllingTerminal);
        auto second = make_libserialport_port(clock, kControllingTerminal);
        ASSERT_EQ(first->open({4800, Parity::none, 2, 8}), OpenResult::ok);
        EXPECT_EQ(first->open({}), OpenResult::already_open);
        EXPECT_EQ(second->open({}), OpenResult::already_open);
        first->close();
        termios after = settings_of(pty.slave);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);

        // A speed no serial port has, and settings this device cannot hold (a pty keeps no
        // parity): refused, the port closed and the device untouched.
        for (const LineSettings& refused :
             {LineSettings{1234, Parity::none, 1, 8}, LineSettings{4800, Parity::even, 1, 7}}) {
            EXPECT_EQ(second->open(refused), OpenResult::unsupported_settings) << refused.baud;
            EXPECT_FALSE(second->is_open());
            after = settings_of(pty.slave);
            EXPECT_EQ(after.c_lflag, before.c_lflag) << refused.baud;
            EXPECT_EQ(::cfgetospeed(&after), ::cfgetospeed(&before)) << refused.baud;
        }
        EXPECT_EQ(second->open({}), OpenResult::ok);
    });
}

TEST(LibSerialPort, APathTheLibraryDoesNotListIsNoSerialPortToIt) {
    if (!testing::pseudo_terminals_available()) GTEST_SKIP() << testing::kNoPseudoTerminal;
    int master = -1, slave = -1;
    char name[128];
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    EXPECT_FALSE(libserialport_lists(name));
    VirtualClock clock;
    EXPECT_EQ(make_libserialport_port(clock, name)->open({}), OpenResult::not_a_serial_port);
    EXPECT_EQ(make_libserialport_port(clock, "/nonexistent/ttyUSB9")->open({}),
              OpenResult::no_such_port);
    ::close(master);
    ::close(slave);
}

}  // namespace
}  // namespace e7700
