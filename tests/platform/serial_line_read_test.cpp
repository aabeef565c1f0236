// SPDX-License-Identifier: MIT
// The kit's line reader: terminators, the idle budget, and no overrun on any input.
#include <gtest/gtest.h>

#include <random>

#include "platform/serial_loopback.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using LineEnd = SerialPort::LineEnd;

struct LineCase {
    const char* input;
    LineEnd end;
    const char* first;   // the first line read
    const char* second;  // what a second read gives
};

class LineReadTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReadTest, SplitsAtTheTerminator) {
    VirtualClock clock;
    LoopbackLine line(clock);
    auto port = line.make_port();
    port->open({});
    const LineCase& c = GetParam();
    line.send_text(c.input);
    char buf[64];
    port->read_line(buf, c.end, 1s);
    EXPECT_STREQ(buf, c.first);
    port->read_line(buf, c.end, 1s);
    EXPECT_STREQ(buf, c.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineReadTest,
                         ::testing::Values(LineCase{"OK\r\nNEXT\r\n", LineEnd::cr_lf, "OK", "NEXT"},
                                           LineCase{"OK\r\nNEXT\r", LineEnd::cr, "OK", "\nNEXT"},
                                           LineCase{"A\rB\r\n", LineEnd::cr_lf, "A\rB", ""},
                                           LineCase{"A\nB\r\n", LineEnd::cr_lf, "A\nB", ""},
                                           LineCase{"\r\nX\r\n", LineEnd::cr_lf, "", "X"},
                                           LineCase{"partial", LineEnd::cr, "partial", ""}));

TEST(LineRead, IdleBudgetIsSpentOnlyWhileNothingArrives) {
    VirtualClock clock;
    LoopbackLine line(clock);
    auto port = line.make_port();
    port->open({});
    char buf[32];
    // What is there already costs no budget at all.
    line.send_text("XY\r");
    EXPECT_EQ(port->read_line(buf, LineEnd::cr, 0s), 2u);
    EXPECT_STREQ(buf, "XY");
    // 0.9 s of waiting before the text and the last 0.1 s after it use up the 1 s: the line
    // ends cut short, before its CR arrives.
    line.send_text("ABCDE", 900ms);
    line.send_text("\r", 1500ms);
    EXPECT_EQ(port->read_line(buf, LineEnd::cr, 1s), 5u);
    EXPECT_STREQ(buf, "ABCDE");
    EXPECT_EQ(clock.now(), 1s);
}

TEST(LineRead, FullBufferEndsTheLineAndKeepsTheRest) {
    VirtualClock clock;
    LoopbackLine line(clock);
    auto port = line.make_port();
    port->open({});
    line.send_text(std::string(1100, 'x') + "\r");
    std::array<char, 1024> buf;
    EXPECT_EQ(port->read_line(buf, LineEnd::cr, 1s), 1023u);
    EXPECT_EQ(port->read_line(buf, LineEnd::cr, 1s), 77u);
}

TEST(LineRead, RandomInputNeverOverrunsAndNeverKeepsATerminator) {
    std::mt19937 rng(7700);
    VirtualClock clock;
    LoopbackLine line(clock);
    auto port = line.make_port();
    port->open({});
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> junk(rng() % 300);
        for (auto& b : junk) b = rng() % 4 == 0 ? "\r\n\0\x13"[rng() % 4] : rng() % 256;
        line.send(junk);
        const std::size_t size = 2 + rng() % 40;
        std::vector<char> buf(size + 8, '#');  // guard bytes after the buffer
        const LineEnd end = rng() % 2 ? LineEnd::cr : LineEnd::cr_lf;
        while (!port->receive_empty()) {
            const std::size_t n = port->read_line(std::span(buf.data(), size), end, 100ms);
            ASSERT_LT(n, size);
            ASSERT_EQ(buf[n], '\0');
            for (std::size_t i = size; i < buf.size(); ++i) ASSERT_EQ(buf[i], '#');
            if (end == LineEnd::cr) {
                ASSERT_EQ(std::string_view(buf.data(), n).find('\r'), std::string_view::npos);
            }
        }
    }
}

}  // namespace
}  // namespace e7700
