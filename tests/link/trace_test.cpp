// SPDX-License-Identifier: MIT
#include "link/trace.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace e7700 {
namespace {

std::string contents(const std::filesystem::path& p) {
    // A file that cannot be opened gives an empty string, so a check for expected text fails,
    // while a check that text is absent would pass.
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Trace, ComesFromTheEnvironmentAndIsPrivateToItsOwner) {
    VirtualClock clock;
    testing::TempDir dir;
    const auto path = dir.path() / "link.trace";
    EXPECT_FALSE(
        Trace::from_environment([](std::string_view) { return std::nullopt; }, clock).enabled());
    // The lookup is passed in as a function, so the test needs no change to the real environment
    // of the process.
    Trace t = Trace::from_environment(
        [&](std::string_view name) -> std::optional<std::string> {
            if (name == "E7700_TRACE") return path.string();
            return std::nullopt;
        },
        clock);
    ASSERT_TRUE(t.enabled());
    // The word struct is needed because stat also names the function called below.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Trace, EntriesAreOneLineEachWithTimeAndPort) {
    VirtualClock clock;
    testing::TempDir dir;
    const auto path = dir.path() / "t";
    Trace t = Trace::to_file(path, clock);
    clock.advance(std::chrono::microseconds(1'500'042));
    // The length is given because the bytes are arbitrary: A, CR, LF, a quote, 0x01 and 0xFF make
    // six.
    t.line_received(1, std::string("A\r\n\"\x01\xFF", 6));
    const std::uint8_t packet[] = {0x03, 0x08, 0x01, 0x0C};
    t.packet_sent(0, packet);
    t.note(0, "no reply");
    // The trace is still open while its file is read, so each entry must have reached the file by
    // the time its call returned.
    const std::string text = contents(path);
    // Port 1 is written as COM2, and 1500042 microseconds as 1.500042 seconds.
    EXPECT_NE(text.find("1.500042 COM2 < \"A\\r\\n\\\"\\x01\\xFF\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1.500042 COM1 > [03 08 01 0C] unit probe\n"), std::string::npos);
    EXPECT_NE(text.find("1.500042 COM1 ! no reply\n"), std::string::npos);
}

// The system password travels as the data of block 0x14: a write to the table and the reply
// to a read of it are traced without their data; the packets around them as they are.
TEST(Trace, TheSystemPasswordsTableIsTracedWithoutItsData) {
    VirtualClock clock;
    testing::TempDir dir;
    const auto path = dir.path() / "t";
    Trace t = Trace::to_file(path, clock);
    const std::uint8_t write[] = {0x0A, 0x00, 0x14, 0x00, 0x00, 0x00, 0x44, 0x71, 0x1F, 0xFF, 0x00};
    const std::uint8_t read[] = {0x07, 0x01, 0x14, 0x00, 0x00, 0x00, 0x02, 0x00};
    const std::uint8_t reply[] = {0x07, 0x01, 0x00, 0x44, 0x71, 0x1F, 0xFF, 0x00};
    const std::uint8_t other[] = {0x07, 0x01, 0x15, 0x00, 0x00, 0x00, 0x02, 0x00};
    const std::uint8_t other_reply[] = {0x07, 0x01, 0x00, 0x42, 0x80, 0x12, 0x34, 0x00};
    t.packet_sent(0, write);
    t.packet_sent(0, read);
    // A reply does not name its table, so the trace has to remember the read sent before it. The
    // order of these calls matters: after the read of table 0x15 the data is shown again.
    t.packet_received(0, reply);
    t.packet_sent(0, other);
    t.packet_received(0, other_reply);
    const std::string text = contents(path);
    // These two bytes occur in both the write and the reply, so one search covers both.
    EXPECT_EQ(text.find("44 71"), std::string::npos) << text;
    EXPECT_NE(text.find("> [0A 00 14 00 00 00 (system password, not traced)] record write\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("> [07 01 14 00 00 00 02 00] record read\n"), std::string::npos);
    EXPECT_NE(text.find("< [07 01 00 (system password, not traced)] record read\n"),
              std::string::npos);
    EXPECT_NE(text.find("< [07 01 00 42 80 12 34 00] record read\n"), std::string::npos);
}

TEST(Trace, WithoutAFileNothingHappens) {
    // A default-made trace accepts every call below, so callers need not ask enabled() first.
    Trace t;
    t.line_sent(0, "x");
    t.secret_sent(0);
    t.note(0, "y");
    EXPECT_FALSE(t.enabled());
}

}  // namespace
}  // namespace e7700
