// SPDX-License-Identifier: MIT
// Communication Mode against a scripted PBX: what arrives is shown as a teletype would, keys go
// out as bytes, F8 and the break key end the mode.
#include "link/terminal.h"

#include <gtest/gtest.h>

#include "link/line.h"
#include "link_fixture.h"
#include "scripted_peer.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

class TerminalTest : public LinkTest {
  protected:
    TerminalTest() { open_line(link, 0, {}); }
    ScriptedPeer peer{line};
};

TEST_F(TerminalTest, BytesAppearAtTheCursorAndKeysAreSentWithoutEcho) {
    peer.at(1s, [](LoopbackLine& l) { l.send_text("DAG OK\r\nX"); });
    terminal.type_at(KEY_ENTER, 2s).type_at(0x1E61, 2s + 10ms).type_at(KEY_F8, 3s);
    terminal_loop(link, 0, NlMode::cr_lf);
    EXPECT_EQ(text_at(screen, 1, 3, 6), "DAG OK");
    EXPECT_EQ(text_at(screen, 1, 4, 1), "X");
    EXPECT_EQ(screen.cursor().column, 2);
    EXPECT_EQ(screen.cursor().row, 4);
    EXPECT_EQ(screen.cursor().start_line, 0);          // a full block
    EXPECT_EQ(peer.raw(), std::string("\r\na\0", 4));  // Enter with LF, a, F8 as 0x00
}

// The hot keys are the tool's: served, never sent.
TEST_F(TerminalTest, TheHotKeysAreServedAndNotSent) {
    terminal.type_at(KEY_ALT_V, 1s).type(KEY_SPACE).type_at(KEY_ALT_P, 2s).type_at(KEY_F8, 3s);
    terminal_loop(link, 0, NlMode::cr_lf);
    EXPECT_TRUE(terminal.showed(13, "Push any key to exit"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "P7700.PRT"));
    EXPECT_EQ(peer.raw(), std::string(1, '\0'));  // F8 alone
}

TEST_F(TerminalTest, CrModeStartsNewLinesAndTheWindowScrolls) {
    screen.put_text("title row", attr::normal, 1, 1);
    std::string text;
    for (int i = 0; i < 23; ++i) text += "line" + std::to_string(i) + "\r";
    peer.at(1s, [text](LoopbackLine& l) { l.send_text(text); });
    terminal.type_at(KEY_F8, 2s);
    terminal_loop(link, 0, NlMode::cr);
    EXPECT_EQ(trimmed_row(screen, 1), "title row");  // outside the window
    EXPECT_EQ(trimmed_row(screen, 3), "line2");
    EXPECT_EQ(trimmed_row(screen, 23), "line22");
    EXPECT_EQ(trimmed_row(screen, 24), "");
    EXPECT_EQ(screen.cursor().row, 24);
    EXPECT_EQ(peer.raw(), std::string(1, '\0'));
}

TEST_F(TerminalTest, BreakKeySendsABreakAndEndsWithoutSendingIt) {
    terminal.type_at(0x2B1C, 1s);  // Ctrl+\ stands in for Ctrl+Break
    terminal_loop(link, 0, NlMode::cr_lf);
    ASSERT_EQ(line.breaks().size(), 1u);
    EXPECT_GE(line.breaks()[0], tick_duration(4));
    EXPECT_LE(line.breaks()[0], tick_duration(5));
    get_byte(link, 0);
    EXPECT_EQ(peer.raw(), "");
}

TEST_F(TerminalTest, TerminalDirectOpensAndClosesAndSendsNothingElse) {
    close_line(link, 0);
    terminal.type_at(KEY_F8, 1s);
    EXPECT_EQ(terminal_direct(link, 0, {2400, Parity::none, 1, 8}, NlMode::cr_lf), 0);
    EXPECT_EQ(line.settings().baud, 2400u);
    EXPECT_FALSE(line.tool_open());
    EXPECT_EQ(peer.raw(), std::string(1, '\0'));
    ports.attach(1, nullptr);
    EXPECT_EQ(terminal_direct(link, 1, {}, NlMode::cr_lf), -1);
}

}  // namespace
}  // namespace e7700::testing
