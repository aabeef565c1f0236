// SPDX-License-Identifier: MIT
#include "platform/serial_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;

TEST(SerialDevice, PathsThatAreNoSerialPortFailToOpen) {
    testing::TempDir dir;
    const auto file = dir.path() / "plain";
    std::ofstream(file) << "x";
    RealClock clock;
    struct Case {
        std::string path;
        OpenResult expected;
        std::string reason;
    };
    const Case cases[] = {
        {(dir.path() / "missing").string(), OpenResult::no_such_port, std::strerror(ENOENT)},
        {file.string(), OpenResult::not_a_serial_port, "not a serial device"},
        {dir.path().string(), OpenResult::not_a_serial_port, "not a serial device"},
        {"/dev/null", OpenResult::not_a_serial_port, "not a serial device"}};
    for (const Case& c : cases) {
        auto port = make_device_port(clock, c.path);
        EXPECT_EQ(port->open({}), c.expected) << c.path;
        EXPECT_EQ(port->open_failure(), c.reason) << c.path;
        EXPECT_FALSE(port->is_open());
    }
}

// A pseudo-terminal stands in for the device; the test holds the master side.
class PtyTest : public ::testing::Test {
  protected:
    PtyTest() {
        char name[128];
        int slave = -1;
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        path = name;
        termios t{};
        ::tcgetattr(slave, &t);
        original_lflag = t.c_lflag;
        ::close(slave);
        ::fcntl(master, F_SETFL, O_NONBLOCK);
    }
    void SetUp() override {
        if (master < 0) GTEST_SKIP() << testing::kNoPseudoTerminal;
    }
    ~PtyTest() override {
        if (master >= 0) ::close(master);
    }
    std::string read_master() { return testing::read_pty_master(master); }
    VirtualClock clock;
    int master = -1;
    std::string path;
    tcflag_t original_lflag = 0;
};

TEST_F(PtyTest, BytesPassBothWaysRawAndTheSettingsComeBackOnClose) {
    ASSERT_GE(master, 0);
    auto port = make_device_port(clock, path);
    ASSERT_EQ(port->open({9600, Parity::mark, 1, 7}), OpenResult::ok);
    const std::uint8_t data[] = {'A', '\r', 0x00, 0xFF};
    EXPECT_TRUE(port->put_bytes(data));
    EXPECT_EQ(read_master(), std::string("A\r\0\xFF", 4));
    ASSERT_EQ(::write(master, "ok\r", 3), 3);
    EXPECT_TRUE(port->wait_readable(clock.now() + 1s));
    char line[16];
    EXPECT_EQ(port->read_line(line, SerialPort::LineEnd::cr, 1s), 2u);
    EXPECT_STREQ(line, "ok");
    const ModemStatus st = port->modem_status();  // a pty has no status lines: present
    EXPECT_TRUE(st.dsr && st.dcd);
    port->close();
    // Canonical mode and echo, which raw mode switched off, are back.
    const int again = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(again, 0);
    termios t{};
    ::tcgetattr(again, &t);
    EXPECT_EQ(t.c_lflag, original_lflag);
    ::close(again);
}

// The far end going away (a pulled adapter; here the pty's master closed) must read as the
// status lines dropping, or a link on a line without status lines never counts as lost.
TEST_F(PtyTest, FarEndGoneReadsAsStatusLinesOff) {
    ASSERT_GE(master, 0);
    auto port = make_device_port(clock, path);
    ASSERT_EQ(port->open({}), OpenResult::ok);
    EXPECT_TRUE(port->modem_status().dsr);
    ::close(master);
    master = -1;
    const ModemStatus st = port->modem_status();
    EXPECT_FALSE(st.dsr);
    EXPECT_FALSE(st.dcd);
}

// After the far end has gone the device reports a hang-up at every poll; a wait must still
// last its time once and end, not go round polling (under this virtual clock: for ever).
TEST_F(PtyTest, WaitOnAHungUpDeviceEndsAtItsDeadline) {
    ASSERT_GE(master, 0);
    auto port = make_device_port(clock, path);
    ASSERT_EQ(port->open({}), OpenResult::ok);
    ::close(master);
    master = -1;
    EXPECT_FALSE(port->wait_readable(clock.now() + 1s));
    EXPECT_EQ(clock.now(), Nanos(1s));
    EXPECT_EQ(port->get_byte_wait(2), std::nullopt);
}

TEST_F(PtyTest, SecondOpenerIsToldThePortIsAlreadyOpen) {
    ASSERT_GE(master, 0);
    auto first = make_device_port(clock, path);
    auto second = make_device_port(clock, path);
    ASSERT_EQ(first->open({}), OpenResult::ok);
    EXPECT_EQ(first->open({}), OpenResult::already_open);
    EXPECT_EQ(second->open({}), OpenResult::already_open);
    // The holder's lock names it.
    EXPECT_EQ(second->open_failure(), "in use by PID " + std::to_string(::getpid()));
    first->close();
    EXPECT_EQ(second->open({}), OpenResult::ok);
    EXPECT_EQ(second->open_failure(), "");
}

TEST_F(PtyTest, UnsupportedSpeedIsRefused) {
    ASSERT_GE(master, 0);
    auto port = make_device_port(clock, path);
    EXPECT_EQ(port->open({1234, Parity::none, 1, 8}), OpenResult::unsupported_settings);
    EXPECT_FALSE(port->is_open());
}

TEST_F(PtyTest, ReadWaitTimesOutInVirtualTime) {
    ASSERT_GE(master, 0);
    auto port = make_device_port(clock, path);
    ASSERT_EQ(port->open({}), OpenResult::ok);
    EXPECT_EQ(port->get_byte_wait(2), std::nullopt);  // a real wait of two ticks
    EXPECT_EQ(clock.now(), tick_start(2));
}

}  // namespace
}  // namespace e7700
