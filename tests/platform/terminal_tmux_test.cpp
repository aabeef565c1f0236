// SPDX-License-Identifier: MIT
// The real terminal path: tmux sends the sequences of real keys, the backend must deliver
// the PC's key words.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace e7700 {
namespace {

using testing::TmuxSession;

const std::string key_echo = std::string(E7700_BINARY_DIR) + "/tests/platform/e7700-key-echo";

struct KeyCase {
    std::string tmux_key;
    const char* word;
};

TEST(TerminalTmux, RealKeysArriveAsTheirBiosWords) {
    if (!testing::tmux_available()) GTEST_SKIP() << testing::kNoTmux;
    TmuxSession session(key_echo);
    ASSERT_TRUE(session.wait_for("key echo ready"));
    const KeyCase cases[] = {
        {"F1", "3B00"},   {"F4", "3E00"},   {"F5", "3F00"},    {"F8", "4200"},
        {"F10", "4400"},  {"S-F1", "5400"}, {"S-F8", "5B00"},  {"M-F1", "6800"},
        {"M-F7", "6E00"}, {"M-p", "1900"},  {"M-v", "2F00"},   {"C-Home", "7700"},
        {"BTab", "0F00"}, {"Tab", "0F09"},  {"Enter", "1C0D"}, {"BSpace", "0E08"},
        {"Up", "4800"},   {"Left", "4B00"}, {"PPage", "4900"}, {"NPage", "5100"},
        {"IC", "5200"},   {"DC", "5300"},   {"Home", "4700"},  {"End", "4F00"},
        {"C-c", "2E03"},  {"C-z", "2C1A"},  {"C-\\", "2B1C"},  {"y", "1579"},
        {"Y", "1559"},    {"5", "0635"},    {"Space", "3920"}, {"Escape", "011B"},
    };
    for (const KeyCase& c : cases) {
        session.send_keys({c.tmux_key});
        EXPECT_TRUE(session.wait_for(std::string("KEY ") + c.word, std::chrono::seconds(3)))
            << c.tmux_key << "\n"
            << session.capture();
        session.send_keys({"C-l"});  // a separator, so the next word is new on the screen
        ASSERT_TRUE(session.wait_for("KEY 260C", std::chrono::seconds(3)));
        // Start the screen afresh for the next case.
        for (int i = 0; i < 25; ++i) session.send_keys({"a"});
        ASSERT_TRUE(session.wait_for("KEY 1E61"));
    }
    session.send_keys({"C-x", "C-x", "C-x"});
    EXPECT_EQ(session.wait_exit(), 0);
}

TEST(TerminalTmux, KeysTypedWhileTheTerminalIsTooSmallAreDropped) {
    if (!testing::tmux_available()) GTEST_SKIP() << testing::kNoTmux;
    TmuxSession session(key_echo);
    ASSERT_TRUE(session.wait_for("key echo ready")) << session.capture();
    session.resize(60, 20);
    ASSERT_TRUE(session.wait_for("is 60x20")) << session.capture();
    session.send_keys({"F3", "y", "C-c", "Enter"});
    // Once the next size shows, the keys sent before it have been read, still too small.
    session.resize(70, 22);
    ASSERT_TRUE(session.wait_for("is 70x22")) << session.capture();
    session.resize(80, 25);
    ASSERT_TRUE(session.wait_for("key echo ready")) << session.capture();  // redrawn as it was
    session.send_keys({"b"});
    ASSERT_TRUE(session.wait_for("KEY 3062")) << session.capture();
    EXPECT_EQ(session.capture().find("KEY 3D00"), std::string::npos) << session.capture();
    EXPECT_NE(session.capture().find("\nKEY 3062"), std::string::npos)  // the first key shown
        << session.capture();
    session.send_keys({"C-x", "C-x", "C-x"});
    EXPECT_EQ(session.wait_exit(), 0);
}

// A program busy without reading keys (a transfer) still follows the terminal's size: the
// message while it is too small, the screen again once it is large enough, both before the
// work ends.
TEST(TerminalTmux, AResizeIsShownWhileTheProgramIsBusy) {
    if (!testing::tmux_available()) GTEST_SKIP() << testing::kNoTmux;
    const testing::TempDir dir;
    TmuxSession session(key_echo, dir.path().string());
    ASSERT_TRUE(session.wait_for("key echo ready")) << session.capture();
    session.send_keys({"C-w"});
    ASSERT_TRUE(session.wait_for("busy")) << session.capture();
    session.resize(60, 20);
    EXPECT_TRUE(session.wait_for("is 60x20")) << session.capture();
    session.resize(80, 25);
    EXPECT_TRUE(session.wait_for("key echo ready")) << session.capture();
    EXPECT_EQ(session.row(2), "busy") << session.capture();  // still at work
    testing::write_all(dir / "busy.stop", {});
    ASSERT_TRUE(session.wait_for("busy done")) << session.capture();
    session.send_keys({"C-x", "C-x", "C-x"});
    EXPECT_EQ(session.wait_exit(), 0);
}

TEST(TerminalTmux, ATooSmallTerminalShowsAMessageAndResizingBackRedraws) {
    if (!testing::tmux_available()) GTEST_SKIP() << testing::kNoTmux;
    TmuxSession session(key_echo, ".", 60, 20);
    ASSERT_TRUE(session.wait_for("needs at least 80x25")) << session.capture();
    session.resize(80, 25);
    EXPECT_TRUE(session.wait_for("key echo ready")) << session.capture();
    session.send_keys({"C-x", "C-x", "C-x"});
    EXPECT_EQ(session.wait_exit(), 0);
}

}  // namespace
}  // namespace e7700
