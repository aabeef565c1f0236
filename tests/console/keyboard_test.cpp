// SPDX-License-Identifier: MIT
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/messages.h"
#include "platform/key_decoder.h"
#include "support/console_fixture.h"

namespace e7700 {
namespace {

using namespace std::chrono_literals;
using testing::trimmed_row;

class KeyboardTest : public testing::ConsoleTest {};

TEST_F(KeyboardTest, KeysTypedAheadAreDroppedWhenTheNextReadStarts) {
    // F1 is already waiting when the read starts a millisecond later, so it is dropped and only F2
    // counts.
    terminal.type_at(KEY_F1, 0ns).type(KEY_F2);
    clock.advance(1ms);
    EXPECT_EQ(read_key(console), KEY_F2);
    EXPECT_EQ(console.last_key, KEY_F2);
}

TEST_F(KeyboardTest, KeysArrivingInOneBurstWithTheKeyTakenAreKept) {
    // "1" and Enter reach the tool in one read from the terminal (a fast line, a paste).
    terminal.type_at(ascii_key('1'), 5ms).type_at(KEY_ENTER, 5ms);
    EXPECT_EQ(read_key(console), ascii_key('1'));
    // Enter arrived together with the "1", before this second read started, and still must not be
    // dropped as typed ahead.
    EXPECT_EQ(read_key(console), KEY_ENTER);
    // A key typed while the tool is busy afterwards is dropped.
    terminal.type_at(KEY_F1, 500ms).type(KEY_F2);
    clock.advance(1s);
    EXPECT_EQ(read_key(console), KEY_F2);
}

TEST_F(KeyboardTest, TheScreenIsPresentedBeforeEveryWait) {
    screen.put_text("shown", attr::normal, 1, 1);
    terminal.type(KEY_ENTER);
    read_key(console);
    EXPECT_EQ(terminal.shown()[0].ch, 's');
}

TEST_F(KeyboardTest, CompletedHiddenSequenceBeepsFourTimesAndUnlocks) {
    for (KeyCode k : kHiddenSequence) terminal.type(k);
    EXPECT_EQ(read_key(console), KEY_HIDDEN_SEQUENCE);
    // One beep for each key of the sequence; the caller sees a single code in place of the four
    // keys.
    EXPECT_EQ(terminal.beeps(), 4);
    EXPECT_TRUE(console.engineering_unlocked);
}

TEST_F(KeyboardTest, BrokenHiddenSequenceIsForgottenAndTheKeyActsNormally) {
    // Enter breaks the sequence after two accepted keys, which explains the two beeps. Those two
    // keys are swallowed, and Enter is what the caller gets.
    terminal.type(kHiddenSequence[0]).type(kHiddenSequence[1]).type(KEY_ENTER);
    terminal.type(kHiddenSequence[2]).type(kHiddenSequence[3]);
    EXPECT_EQ(read_key(console), KEY_ENTER);
    EXPECT_EQ(terminal.beeps(), 2);
    // The sequence starts again from its first key: its last two alone are ordinary keys.
    EXPECT_EQ(read_key(console), kHiddenSequence[2]);
    EXPECT_EQ(read_key(console), kHiddenSequence[3]);
    EXPECT_FALSE(console.engineering_unlocked);
}

TEST_F(KeyboardTest, AltVShowsTheVersionScreenAndTheScreenComesBackAsItWas) {
    screen.put_text("field", attr::reverse, 10, 5);
    screen.set_cursor(12, 5);
    screen.cursor_visible(true);
    const CellGrid before = screen.cells();
    // Space only closes the version screen. The read then goes on, and Right is the first key the
    // caller sees.
    terminal.type(KEY_ALT_V).type(KEY_SPACE).type(KEY_RIGHT);
    EXPECT_EQ(read_key(console), KEY_RIGHT);
    EXPECT_EQ(screen.cells(), before);
    // The cursor's shape must return along with its place, so all four values are compared.
    EXPECT_EQ(screen.cursor(), (CursorState{12, 5, 0, 15}));
    EXPECT_EQ(terminal.beeps(), 1);
}

TEST_F(KeyboardTest, VersionScreenShowsTheProgramLineBrightAndThePromptBlinking) {
    terminal.type(KEY_ENTER);
    screen.put_text("underneath", attr::normal, 1, 12);
    show_version_screen(console);  // the fake shows what stood while it waited
    const CellGrid& shown = terminal.shown();
    std::string line;
    int bright = 0, blinking = 0;
    for (const Cell& c : shown) {
        bright += c.attr == attr::bright;
        blinking += c.attr == attr::blink_bright;
    }
    // Cells are counted by attribute over the whole screen, so a stray bright or blinking cell
    // anywhere fails the test.
    EXPECT_EQ(bright, static_cast<int>(kProgramLine.size()));
    EXPECT_EQ(blinking, 20);
    EXPECT_FALSE(terminal.shown_cursor().visible());
    EXPECT_EQ(trimmed_row(screen, 12), "underneath");
}

TEST_F(KeyboardTest, WaitKeySecondsTimesOutAfterThreeChangesOfTheSecondsValue) {
    clock.advance(300ms);
    const Nanos start = clock.now();
    EXPECT_EQ(wait_key_seconds(console, 3), KEY_NONE);
    const Nanos waited = clock.now() - start;
    // The first change may come at once or after almost a second, depending on where in a second
    // the wait starts. Three changes therefore span two to three seconds.
    EXPECT_GE(waited, 2s);
    EXPECT_LE(waited, 3s);
    EXPECT_LE(terminal.waits(), 4);  // one sleep up to each change of the seconds value
}

TEST_F(KeyboardTest, WaitKeySecondsReturnsTheKeyTypedWithinTheWait) {
    terminal.type(KEY_F8, 1500ms);
    EXPECT_EQ(wait_key_seconds(console, 3), KEY_F8);
}

// A resize of the terminal is no key: a wait goes on through it, and the keys typed while the
// terminal is smaller than 80x25 (only its message shows) are dropped, as the real one drops them.
TEST_F(KeyboardTest, AResizeIsNoKeyAndKeysTypedWhileTooSmallAreDropped) {
    terminal.resize(60, 20, 5ms).type(KEY_F1, 10ms).type(ascii_key('y'));
    terminal.resize(100, 30, 5ms).type(KEY_F2, 10ms);
    EXPECT_EQ(read_key(console), KEY_F2);
    EXPECT_FALSE(terminal.too_small());

    const Nanos start = clock.now();
    terminal.resize(80, 24, 100ms).resize(80, 25, 100ms);
    EXPECT_EQ(wait_key(console, start + 1s), std::nullopt);
    EXPECT_EQ(clock.now(), start + 1s);
    EXPECT_EQ(terminal.keys_left(), 0u);
    terminal.resize(79, 25).type(KEY_F3);
    EXPECT_EQ(wait_key(console, clock.now() + 1s), std::nullopt);
    EXPECT_TRUE(terminal.too_small());
}

// Every kind of key wait serves both hot keys, after a beep each, and returns the key after
// them: Alt+V shows the version screen until the Space after it, Alt+P appends the screen
// (25 lines) to the print file.
TEST_F(KeyboardTest, EveryKindOfKeyWaitServesBothHotKeys) {
    const struct {
        const char* name;
        KeyCode (*wait)(Console&);
    } waits[] = {
        {"read_key", [](Console& c) { return read_key(c); }},
        {"wait_key_seconds", [](Console& c) { return wait_key_seconds(c, 5); }},
        {"wait_key", [](Console& c) { return wait_key(c, c.clock.now() + 5s).value_or(0); }},
    };
    const auto printed_lines = [this] {
        std::ifstream in(dir.path() / "P7700.PRT");
        std::string line;
        int n = 0;
        while (std::getline(in, line)) ++n;
        return n;
    };
    for (const auto& w : waits) {
        SCOPED_TRACE(w.name);
        const int beeps = terminal.beeps(), lines = printed_lines();
        const int versions = terminal.times_shown(13, "Push any key to exit");
        terminal.type(KEY_ALT_V).type(KEY_SPACE).type(KEY_ALT_P).type(KEY_F1);
        EXPECT_EQ(w.wait(console), KEY_F1);
        EXPECT_EQ(terminal.times_shown(13, "Push any key to exit") - versions, 1);
        EXPECT_EQ(printed_lines() - lines, kScreenRows);
        EXPECT_EQ(terminal.beeps() - beeps, 2);
    }
    // A look at the keys already waiting, as the monitors take them between two readings.
    terminal.type_at(KEY_ALT_P, clock.now()).type_at(KEY_F1, clock.now());
    clock.advance(1ms);
    EXPECT_EQ(take_waiting_key(console), KEY_F1);
    EXPECT_EQ(printed_lines(), 4 * kScreenRows);
    terminal.type_at(KEY_ALT_V, clock.now()).type(KEY_SPACE);
    clock.advance(1ms);
    EXPECT_EQ(take_waiting_key(console), KEY_NONE);  // the version screen, closed by Space
    EXPECT_EQ(terminal.times_shown(13, "Push any key to exit"), 4);
    EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(KeyboardTest, KitReadKeyGivesCharacterAloneOrScanCodeAlone) {
    // A key code holds the scan code in its high byte and the character in its low byte. Enter has
    // a character, so 0x0D remains; F8 has none, so its scan code stays in the high byte as
    // 0x4200.
    terminal.type(KEY_ENTER).type(KEY_Y).type(KEY_F8).type(KEY_ALT_P).type(0x00E0);
    EXPECT_EQ(kit_read_key(console), 0x000D);
    EXPECT_EQ(kit_read_key(console), 0x0059);
    EXPECT_EQ(kit_read_key(console), 0x4200);
    EXPECT_EQ(kit_read_key(console), 0x1900);
    EXPECT_EQ(kit_read_key(console), 0x00E0);  // a typed CP437 alpha is a character
}

TEST_F(KeyboardTest, WaitAnyKeyDiscardsEverythingWaiting) {
    terminal.type(KEY_SPACE).type_at(KEY_F1, 0ns).type(KEY_F2);
    wait_any_key(console);
    EXPECT_EQ(poll_key(console), KEY_NONE);
    // Space ends the wait and F1, there at the same moment, is thrown away with it. F2 has not
    // arrived yet and stays in the script.
    EXPECT_EQ(terminal.keys_left(), 1u);
}

class DeadLink : public LinkWatch {
  public:
    struct Lost {};
    int checks = 0;
    // The link is alive for two checks and dead from the third on.
    bool link_alive() override { return ++checks < 3; }
    // This function may not return, so the test leaves the read by an exception.
    [[noreturn]] void link_lost() override { throw Lost{}; }
};

TEST_F(KeyboardTest, ALinkFoundDeadWhileWaitingLeavesThroughLinkLost) {
    DeadLink link;
    console.link_watch = &link;
    console.link_state = LinkState::rs232c;
    // The key is far enough away for the third check to come first; the read never gets to return
    // it.
    terminal.type(KEY_ENTER, 10s);
    EXPECT_THROW(read_key(console), DeadLink::Lost);
    EXPECT_EQ(link.checks, 3);
}

TEST_F(KeyboardTest, TheLinkIsNotWatchedOffLine) {
    DeadLink link;
    console.link_watch = &link;
    terminal.type(KEY_ENTER, 10s);
    EXPECT_EQ(read_key(console), KEY_ENTER);
    // The link state is left as the fixture set it, and without a line in use even a long wait
    // makes no check.
    EXPECT_EQ(link.checks, 0);
}

}  // namespace
}  // namespace e7700
