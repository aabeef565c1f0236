#include "link/trace.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace e7700 {
namespace {

std::string contents(const std::filesystem::path& p) {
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
    Trace t = Trace::from_environment(
        [&](std::string_view name) -> std::optional<std::string> {
            if (name == "E7700_TRACE") return path.string();
            return std::nullopt;
        },
        clock);
    ASSERT_TRUE(t.enabled());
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
    t.line_received(1, std::string("A\r\n\"\x01\xFF", 6));
    const std::uint8_t packet[] = {0x03, 0x08, 0x01, 0x0C};
    t.packet_sent(0, packet);
    t.note(0, "no reply");
    const std::string text = contents(path);
    EXPECT_NE(text.find("1.500042 COM2 < \"A\\r\\n\\\"\\x01\\xFF\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1.500042 COM1 > [03 08 01 0C] unit probe\n"), std::string::npos);
    EXPECT_NE(text.find("1.500042 COM1 ! no reply\n"), std::string::npos);
}

TEST(Trace, WithoutAFileNothingHappens) {
    Trace t;
    t.line_sent(0, "x");
    t.secret_sent(0);
    t.note(0, "y");
    EXPECT_FALSE(t.enabled());
}

}  // namespace
}  // namespace e7700
