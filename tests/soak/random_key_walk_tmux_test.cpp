// SPDX-License-Identifier: MIT
// The random-key walk of the real e7700 (the sanitizers' build) in tmux: SITE.DBD loaded through
// Disk File Management, then three programming screens, chosen by the seed, each opened from
// the menus and given bursts of random terminal keys (function, Alt, editing and arrow keys,
// digits and letters, Tab and Enter; not F8 and Esc, which would leave it) between random
// resizes of the terminal, smaller and larger than 80x25. It passes when the program still
// answers: F8, Esc and the answers bring back the main menu, Quit ends it with status 0, and
// SITE.DBD is as it was (nothing was saved).
//
// E7700_WALK_TMUX_KEYS keys a screen (default 60) and E7700_WALK_SEED set the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "screens/registry.h"
#include "support/temp_dir.h"
#include "support/tmux_test.h"

namespace e7700::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

unsigned setting(const char* name, unsigned otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::stoul(value))
                                              : otherwise;
}

const std::vector<std::string>& key_pool() {
    static const std::vector<std::string> pool = [] {
        std::vector<std::string> keys = {
            "F1",    "F2",    "F3",    "F4",     "F5",    "F6",  "F7", "F9",     "F10",
            "S-F1",  "S-F7",  "M-F1",  "M-F7",   "M-p",   "M-v", "Up", "Down",   "Left",
            "Right", "Home",  "End",   "PPage",  "NPage", "IC",  "DC", "BSpace", "Tab",
            "BTab",  "Enter", "Space", "C-Home", "y",     "n",   "Y",  "N"};
        for (char c : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*#-/."))
            keys.push_back(std::string(1, c));
        return keys;
    }();
    return pool;
}

// The menu numbers from the main menu to a BATCH programming screen.
std::vector<std::string> path_to(const RegisteredScreen& screen) {
    const auto menu = screen.menu;
    const auto screens = screens_of(menu);
    const auto index = static_cast<int>(&screen - screens.data()) + 1;
    if (menu == ProgrammingMenu::main) return {"1", std::to_string(6 + index)};
    return {"1", std::to_string(static_cast<int>(menu) + 1), std::to_string(index)};
}

// Waits until the screen stands still (two looks 100 ms apart alike), at most three seconds.
void settle(const TmuxSession& s) {
    std::string before = s.capture();
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(100ms);
        std::string now = s.capture();
        if (now == before) return;
        before = std::move(now);
    }
}

// Back to the main menu as a user would: a question answered Y (and Enter, where it takes an
// entry), F8 in a menu, Esc or F8 elsewhere; each key once the screen stands still after the
// one before, so that none is dropped while the program is busy. False when it never came.
bool back_to_main_menu(TmuxSession& s) {
    for (int step = 0; step < 60; ++step) {
        const std::string screen = s.capture();
        if (screen.find(kMainMenu) != std::string::npos) return true;
        std::string key;
        if (screen.find("Y/N") != std::string::npos)
            key = step % 2 == 0 ? "Y" : "Enter";
        else if (screen.find("Select the number") != std::string::npos ||
                 screen.find("Enter the number") != std::string::npos)
            key = "F8";
        else
            key = step % 2 == 0 ? "Escape" : "F8";
        s.send_keys({key});
        s.wait_gone(screen, 2s);
        settle(s);
    }
    return false;
}

class RandomKeyWalkTmux : public TmuxTest {};

TEST_F(RandomKeyWalkTmux, TheRealProgramStillAnswersAfterRandomKeysAndResizes) {
    const unsigned seed = setting("E7700_WALK_SEED", std::random_device{}());
    const unsigned keys = setting("E7700_WALK_TMUX_KEYS", 60);
    std::mt19937 rng(seed);
    SCOPED_TRACE("E7700_WALK_SEED=" + std::to_string(seed));
    TempDir dir;
    fs::copy_file(fs::path(E7700_FIXTURES) / "SITE.DBD", dir / "SITE.DBD");
    const auto site = read_all(dir / "SITE.DBD");

    TmuxSession s(kToolProgram, dir.path().string());
    choose(s, kMainMenu, "3");
    ASSERT_TRUE(s.wait_for("Disk File Management")) << s.capture();
    s.send_keys({"Enter"});  // the directory as it stands
    ASSERT_TRUE(s.wait_for("SITE.DBD")) << s.capture();
    s.send_keys({"F1"});
    ASSERT_TRUE(s.wait_for("System data loading completed")) << s.capture();
    ASSERT_TRUE(s.wait_gone("System data loading completed")) << s.capture();
    s.send_keys({"F8"});
    ASSERT_TRUE(s.wait_for(kMainMenu)) << s.capture();

    std::vector<const RegisteredScreen*> batch;
    for (const RegisteredScreen& screen : registered_screens())
        if (screen.needs == Needs::nothing) batch.push_back(&screen);
    for (int walked = 0; walked < 3; ++walked) {
        const RegisteredScreen& screen = *batch[rng() % batch.size()];
        const std::string title(screen_table(screen).items[0].text);
        SCOPED_TRACE(title);
        const auto numbers = path_to(screen);
        s.send_keys({numbers[0], "Enter"});
        ASSERT_TRUE(s.wait_for("System Data Programming Main Menu")) << s.capture();
        for (std::size_t i = 1; i < numbers.size(); ++i) {
            settle(s);
            s.send_keys({numbers[i], "Enter"});
        }
        // The screen has taken the place of the menu and its prompt.
        ASSERT_TRUE(s.wait_gone("Enter the number")) << s.capture();
        ASSERT_TRUE(s.wait_for(title)) << s.capture();
        settle(s);
        for (unsigned sent = 0; sent < keys;) {
            std::vector<std::string> burst;
            for (unsigned n = 1 + rng() % 8; n > 0 && sent < keys; --n, ++sent)
                burst.push_back(key_pool()[rng() % key_pool().size()]);
            s.send_keys(burst);
            if (rng() % 4 == 0) s.resize(60 + static_cast<int>(rng() % 60), 18 + rng() % 20);
            if (rng() % 3 == 0) s.resize(80, 25);
        }
        s.resize(80, 25);
        const bool at_main_menu = back_to_main_menu(s);
        ASSERT_TRUE(at_main_menu) << "the program did not answer any more:\n" << s.capture();
    }
    s.send_keys({"6", "Enter"});
    EXPECT_EQ(s.wait_exit(), std::optional<int>(0)) << s.capture();
    EXPECT_EQ(read_all(dir / "SITE.DBD"), site);
}

}  // namespace
}  // namespace e7700::testing
