// SPDX-License-Identifier: MIT
// Where the user types, the terminal's cursor stands and is shown; selectors and screens that
// take no typing hide it. The built e7700 in tmux, along paths that once left the cursor hidden
// for good (an error, the version screen, help, a selector passed on the way), against
// e7700-pbxsim for Communication Mode.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/simulator_process.h"
#include "support/temp_dir.h"
#include "support/tmux_test.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using testing::TmuxSession;
using Cursor = TmuxSession::Cursor;

constexpr Cursor kMenuEntry{46, 22, true};
constexpr Cursor kHidden{0, 0, false};  // a hidden cursor's place is nobody's business

// The cursor as a text to compare: its place when shown.
std::string describe(const Cursor& c) {
    if (!c.visible) return "hidden";
    return std::to_string(c.column) + "," + std::to_string(c.row) + " shown";
}

// Polls until the cursor is `expected`; the cursor last seen.
std::string wait_cursor(const TmuxSession& s, const Cursor& expected) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    std::string seen = describe(s.cursor());
    while (seen != describe(expected) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
        seen = describe(s.cursor());
    }
    return seen;
}

struct CursorPath {
    const char* name;
    std::vector<std::string> keys;  // from the main menu
    std::string shown;              // on the screen once the keys have acted
    Cursor cursor;
    std::vector<std::string> back;  // to the main menu again
};

class CursorTmux : public testing::TmuxTest {
  protected:
    testing::TempDir dir;
};

TEST_F(CursorTmux, TheCursorStandsShownWhereTheUserTypesAndHiddenElsewhere) {
    std::ofstream(dir.path() / "SITE.DBD") << "SITE";  // a file for the delete question
    sim::SimulatorProcess sim(testing::kSimulatorProgram, {"--listen", "127.0.0.1:0"}, "2468");
    const int port = sim.port();
    ASSERT_GT(port, 0);
    TmuxSession s(testing::kToolProgram, dir.path().string(), 80, 25,
                  {"E7700_COM1=tcp:127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(s.wait_for("Select the number")) << s.capture();
    ASSERT_EQ(wait_cursor(s, kMenuEntry), describe(kMenuEntry));

    const std::vector<CursorPath> paths = {
        {"main-menu entry after an error", {"Enter"}, "Input error", kMenuEntry, {}},
        {"main-menu entry after the version screen", {"M-v", "x"}, "Main Menu", kMenuEntry, {}},
        {"main-menu entry after help", {"F4", "F8"}, "Main Menu", kMenuEntry, {}},
        {"a selector of the connect form",
         {"5", "Enter", "1", "Enter", "Enter"},
         "Hit spacebar to select parameter",
         kHidden,
         {"F8", "F8"}},
        {"the COM port after passing a selector",
         {"5", "Enter", "1", "Enter", "Enter", "Up"},
         "Enter numeric code",
         {46, 5, true},
         {"F8", "F8"}},
        {"the password after two digits",
         {"5", "Enter", "1", "Enter", "Up", "1", "2"},
         "[**     ]",
         {48, 13, true},
         {"F8", "F8"}},
        {"the Disk File Management directory", {"3", "Enter"}, "Directory", {31, 3, true}, {"F8"}},
        {"the Disk File Management list",
         {"3", "Enter", "Enter"},
         "Select the file",
         kHidden,
         {"F8"}},
        {"a Y/N question",
         {"3", "Enter", "Enter", "F3"},
         "Are you sure ?(Y/N) =>",
         {24, 24, true},
         {"n", "F8"}},
        {"Communication Mode",
         {"5", "Enter", "1", "Enter", "M-7"},
         "Communication Mode",
         {1, 3, true},
         {"F8", "F8", "F8"}},
    };
    for (const CursorPath& path : paths) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(s.wait_for("Enter the number, and hit ENTER key")) << s.capture();
        for (const std::string& key : path.keys) {
            s.send_keys({key});
            std::this_thread::sleep_for(100ms);  // one key at a time: keys typed ahead are dropped
        }
        ASSERT_TRUE(s.wait_for(path.shown)) << s.capture();
        EXPECT_EQ(wait_cursor(s, path.cursor), describe(path.cursor)) << s.capture();
        for (const std::string& key : path.back) {
            s.send_keys({key});
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_TRUE(s.wait_for("6.Quit")) << s.capture();
        EXPECT_EQ(wait_cursor(s, kMenuEntry), describe(kMenuEntry)) << s.capture();
    }
}

}  // namespace
}  // namespace e7700
