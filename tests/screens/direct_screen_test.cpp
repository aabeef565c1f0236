// SPDX-License-Identifier: MIT
// The direct-screen driver on two small screens made for the test, whose actions talk to a
// stand-in PBX (a value and an outcome the test sets) instead of the link: one with two
// two-digit fields and SAVE, one without fields that hides the cursor.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/messages.h"
#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "screen_fixture.h"
#include "screens/direct_screen.h"

namespace e7700::testing {
namespace {

// The stand-in PBX.
struct Pbx {
    // The tests set all three members: the outcomes decide what the actions report, and the value
    // shows afterwards whether a commit got through.
    std::string value = "12";
    EntryResult entry = EntryResult::shown;
    CommitResult commit = CommitResult::saved;
};
Pbx pbx;

constexpr ScreenShape kClockShape{
    .number = 22, .key_set = key_set_id::form, .cell_stride = 3, .lines = 1, .fields_per_line = 2};
constexpr FieldDef two_digits(int column) {
    return {.type = FieldType::bracketed_entry,
            .entry_column = static_cast<std::uint8_t>(column),
            .entry_row = 12,
            .width = 2,
            .charset = charset::digits,
            .prompt = prompt::numeric};
}
constexpr std::array kClockFields = {two_digits(31), two_digits(40)};
constexpr std::array kClockItems = {item::text(1, 1, "Clock"), item::fields()};
constexpr ScreenDef kClockScreen = field::screen(kClockShape, kClockItems, kClockFields);

// Both cells are filled whatever outcome the test asked for, so a failed entry differs only in the
// result returned.
EntryResult read_clock(Link&, TextCells& cells) {
    cells.set(0, pbx.value);
    cells.set(1, "00");
    return pbx.entry;
}
// Only a saved commit changes the value. After a refused or failed one it keeps its old text,
// which the tests use to tell the two apart. The second cell is not stored.
CommitResult write_clock(Link&, TextCells& cells) {
    if (pbx.commit == CommitResult::saved) pbx.value = cells.text(0);
    return pbx.commit;
}
constexpr DirectScreen kClock = direct_screen(
    {.screen = kClockScreen, .shape = kClockShape, .enter = read_clock, .commit = write_clock});

constexpr ScreenShape kVersionShape{
    .number = 23, .key_set = key_set_id::menu, .cell_stride = 17, .lines = 0, .fields_per_line = 0};
constexpr std::array kVersionItems = {item::text(1, 1, "Versions"), item::text(25, 12, "[")};
constexpr ScreenDef kVersionScreen = field::screen(kVersionShape, kVersionItems, {});
EntryResult read_versions(Link&, TextCells&) {
    return EntryResult::shown;
}
// No commit action is given here, so F7 has nothing to call on this screen.
constexpr DirectScreen kVersions = direct_screen({.screen = kVersionScreen,
                                                  .shape = kVersionShape,
                                                  .enter = read_versions,
                                                  .cursor = DirectCursor::hidden});

class DirectScreens : public ScreenTest {
  protected:
    // gtest builds a new fixture for each test, so outcomes set by one test do not reach the next.
    DirectScreens() { pbx = Pbx{}; }
    ScreenResult run(const DirectScreen& d) {
        ScreenContext interactive = context(LinkState::rs232c);  // the actions need no line
        return run_direct_screen(interactive, d);
    }
};

TEST_F(DirectScreens, AFailedEntryShowsTheCommunicationErrorAndReturns) {
    pbx.entry = EntryResult::failed;
    EXPECT_EQ(run(kClock), ScreenResult::entry_read_failed);
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
}

TEST_F(DirectScreens, ASavedCommitLeavesWithoutTheQuestion) {
    // The digits overwrite the "12" of the first field, F7 commits them and F8 leaves. No answer
    // is queued because the saved screen must not ask about lost changes.
    terminal.type_text("34").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(kClock), ScreenResult::left);
    EXPECT_EQ(text_at(screen, 31, 12, 2), "34");
    EXPECT_EQ(pbx.value, "34");
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_FALSE(terminal.showed(24, question::discard));
}

TEST_F(DirectScreens, ARefusedOrFailedCommitStaysWithTheChangesAsTyped) {
    const struct {
        CommitResult commit;
        const char* message;
    } cases[] = {{CommitResult::refused, "Input error"},
                 {CommitResult::failed, "Communication error"}};
    for (const auto& c : cases) {
        // Naming only the commit puts the value back to "12" and the entry back to shown, so the
        // second case starts like the first.
        pbx = Pbx{.commit = c.commit};
        // The F7 commit does not go through, so "56" is still an unsaved change when F8 is
        // pressed. The question then comes up and Y answers it.
        terminal.type_text("56").type(KEY_F7).type(KEY_F8).type_text("Y");
        EXPECT_EQ(run(kClock), ScreenResult::left) << c.message;
        EXPECT_TRUE(terminal.showed(24, c.message));
        EXPECT_TRUE(terminal.showed(24, question::discard)) << c.message;
        EXPECT_EQ(pbx.value, "12");
    }
}

// Keys that change no cell leave no change to lose: a refused letter, a digit typed over itself.
TEST_F(DirectScreens, KeysThatChangeNoCellLeaveWithoutTheQuestion) {
    // The field takes digits only, so "a" is refused, and "1" lands on the 1 of "12". The cells
    // end as they began although keys were typed.
    terminal.type_text("a1").type(KEY_ESC).type(KEY_F8);
    EXPECT_EQ(run(kClock), ScreenResult::left);
    // The run must have used the whole script, so it was the final F8 that left the screen and not
    // an earlier key.
    EXPECT_EQ(terminal.keys_left(), 0u);
    EXPECT_FALSE(terminal.showed(24, question::discard));
}

TEST_F(DirectScreens, WithoutFieldsOnlyTheKeySetsKeysCountAndTheCursorIsHidden) {
    // The digit, Enter and F7 have nothing to act on here. F4 brings up the help, which is why two
    // F8 keys follow it.
    terminal.type_text("9\r").type(KEY_F7).type(KEY_F4).type(KEY_F8).type(KEY_F8);
    EXPECT_EQ(run(kVersions), ScreenResult::left);
    // Keys without a use on this screen are passed over silently, not refused with a beep.
    EXPECT_EQ(terminal.beeps(), 0);
    EXPECT_TRUE(terminal.showed(25, "P-PAGE"));  // F4: the help of the screen
    EXPECT_FALSE(terminal.shown_cursor().visible());
    EXPECT_FALSE(terminal.showed(24, "Save completed"));
    // The screen's own text is in place again after the help was shown.
    EXPECT_EQ(text_at(screen, 25, 12, 1), "[");
}

}  // namespace
}  // namespace e7700::testing
