// SPDX-License-Identifier: MIT
// The Option All Dump against the simulated PBX: the print file against a golden text written
// from the simulator's documented memory (docs/simulator.md), one unit, F8 and a print file
// that cannot be written.
#include "maint/option_dump.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "maint_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kGolden = std::filesystem::path(E7700_FIXTURES) / "OPTION_ALL_DUMP.txt";

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string without_cr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

bool every_line_ends_cr_lf(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    return true;
}

std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class OptionDumpTest : public MaintTest {
  protected:
    explicit OptionDumpTest(sim::Units units = sim::Units::Both) : MaintTest(units) {}
    void SetUp() override { ASSERT_EQ(connect(), ConnectResult::connected); }
    std::filesystem::path print_file() const { return dir.path() / "P7700.PRT"; }
    // The heading of the dump as the virtual wall clock gives it, in local time.
    std::string expected_heading() const {
        const std::time_t now = clock.wall_now();
        std::tm t{};
        localtime_r(&now, &t);
        char text[80];
        std::strftime(text, sizeof text,
                      "\n\nOption All Dump  DATE = %m/%d/%y, TIME = %H:%M:%S\n\n", &t);
        return text;
    }
};

TEST_F(OptionDumpTest, EveryScreenOfBothUnitsGoesToThePrintFileAsTheGoldenText) {
    const std::string heading = expected_heading();
    option_all_dump(cx);
    const std::string written = read_file(print_file());
    EXPECT_TRUE(every_line_ends_cr_lf(written));
    const std::string text = without_cr(written);
    ASSERT_EQ(text.substr(0, heading.size()), heading);
    if (std::getenv("E7700_UPDATE_GOLDEN") != nullptr)
        std::ofstream(kGolden, std::ios::binary) << text.substr(heading.size());
    EXPECT_EQ(text.substr(heading.size()), read_file(kGolden));
    EXPECT_EQ(count_of(text, "(Master)\n"), 15u);  // 15 pages of each unit
    EXPECT_EQ(count_of(text, "(Slave )\n"), 15u);
    EXPECT_EQ(text_at(screen, 1, 1, 14), "DB ERROR COUNT");  // the last screen stays shown
    EXPECT_TRUE(screen.cursor().visible());
}

TEST_F(OptionDumpTest, AnUnansweredQueryDumpsNothing) {
    settings.faults.stall_after = 0;
    option_all_dump(cx);
    EXPECT_FALSE(std::filesystem::exists(print_file()));
}

TEST_F(OptionDumpTest, F8DuringAReadingEndsTheDump) {
    // The query, the probes and the table, then TSW,RESOURCE of unit 0 is being read.
    terminal.type_at(KEY_F8, clock.now() + 500ms);
    option_all_dump(cx);
    const std::string text = without_cr(read_file(print_file()));
    EXPECT_EQ(count_of(text, "Option All Dump"), 1u);
    EXPECT_EQ(count_of(text, "TSW,RESOURCE"), 0u);
}

TEST_F(OptionDumpTest, APrintFileThatCannotBeWrittenEndsTheDumpQuietly) {
    std::filesystem::create_directory(print_file());
    option_all_dump(cx);
    EXPECT_EQ(terminal.beeps(), 1);   // the one "Save error" of the heading
    for (const auto& r : requests())  // nothing was read after the table
        EXPECT_NE(r.address, 0x020000u);
}

// N, and the strip's F8 EXIT and Esc, answer the question no: nothing is read, without a beep.
TEST_F(OptionDumpTest, TheItemAsksFirst) {
    for (KeyCode no : {KEY_n, KEY_F8, KEY_ESC}) {
        terminal.type(no);
        option_all_dump_item(cx);
        EXPECT_EQ(trimmed_row(screen, 24), "Are you ready ?(Y/N) => N");
        EXPECT_TRUE(requests().empty());
        EXPECT_EQ(terminal.keys_left(), 0u);
    }
    EXPECT_EQ(terminal.beeps(), 0);
    terminal.type(KEY_y);
    option_all_dump_item(cx);
    EXPECT_TRUE(std::filesystem::exists(print_file()));
}

class OptionDumpOneUnitTest : public OptionDumpTest {
  protected:
    OptionDumpOneUnitTest() : OptionDumpTest(sim::Units::Slave) {}
};

TEST_F(OptionDumpOneUnitTest, WithOneUnitEachScreenIsPrintedOnceWithItsRole) {
    option_all_dump(cx);
    const std::string text = without_cr(read_file(print_file()));
    EXPECT_EQ(count_of(text, "\n\nTSW,RESOURCE (Slave )\n\n"), 1u);
    EXPECT_EQ(count_of(text, "\n\nMAJOR ALARM (Slave )\n\n"), 4u);
    EXPECT_EQ(count_of(text, "(Slave )\n"), 15u);
    EXPECT_EQ(count_of(text, "(Master)"), 0u);
}

}  // namespace
}  // namespace e7700::testing
