// SPDX-License-Identifier: MIT
// The driver's named behaviours on a small module made for the test: four lines of one digit
// (1-8) over bits 0-2 of the first four class-of-service words (block 0x1E, stored less one), a
// check that refuses a 0, and a COPY of the cursor's line over a range. Variants of it check
// before the COPY dialog, check the COPY's targets, send the written-data notice, or write on
// exit with "Save completed".
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "console/messages.h"
#include "forms/key_sets.h"
#include "forms/tables/charsets.h"
#include "forms/tables/field_builders.h"
#include "platform/key_decoder.h"
#include "screens/column_bindings.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kLines = 4;
constexpr std::size_t kFirstWord = 0xCEF6;  // class of service 1

constexpr ScreenShape kShape{.number = 14,
                             .key_set = key_set_id::copy_form,
                             .cell_stride = 2,
                             .lines = kLines,
                             .fields_per_line = 1};
constexpr FieldDef digit_field(int row) {
    return {.type = FieldType::plain_entry,
            .entry_column = 10,
            .entry_row = static_cast<std::uint8_t>(row),
            .width = 1,
            .charset = charset::digits,
            .prompt = prompt::numeric};
}
constexpr std::array kFields = {digit_field(5), digit_field(6), digit_field(7), digit_field(8)};
constexpr std::array kItems = {item::text(1, 1, "Behaviours"), item::fields()};
constexpr ScreenDef kScreen = field::screen(kShape, kItems, kFields);

constexpr std::array kColumns = {bind::digit(0, at_offset(kFirstWord, 2), 0x7, 0, 1)};

BoundRow row_of(TextCells& cells, int line) {
    return {cells, static_cast<std::size_t>(line), line, Unit::master};
}
void fill(const SystemDataImage& image, TextCells& cells, PageRef) {
    for (int line = 0; line < kLines; ++line) fill_row(kColumns, image, row_of(cells, line));
}
void store(SystemDataImage& image, TextCells& cells, PageRef) {
    for (int line = 0; line < kLines; ++line) store_row(kColumns, image, row_of(cells, line));
}
CheckResult check(const SystemDataImage&, TextCells& cells, PageRef) {
    for (int line = 0; line < kLines; ++line)
        if (cells.text(static_cast<std::size_t>(line)) == "0")
            return refuse(line, Reason::class_of_service_range);
    return std::nullopt;
}
void copy(SystemDataImage& image, TextCells&, const CopyRequest& c) {
    const std::uint16_t word = image.word(kFirstWord + 2 * (c.source - 1));
    for (int target = c.first; target <= std::min(c.last, kLines); ++target)
        image.set_word(kFirstWord + 2 * (target - 1), word);
}
// A COPY onto line 4 is refused, at the third field, as a target that cannot take what is
// copied would be. The check writes into its copies of the image and the cells: they are the
// driver's to drop.
constexpr std::size_t kUnshownWord = kFirstWord + 2 * kLines;
CheckResult check_targets(const SystemDataImage&, SystemDataImage& scratch, TextCells& cells,
                          const CopyRequest& c) {
    scratch.set_word(kUnshownWord, 0xBEEF);
    cells.set(0, "8");
    if (c.last >= kLines) return refuse(2, Reason::copy_target_pool_full, "line", kLines);
    return std::nullopt;
}

constexpr BlockId kBlocks[] = {0x1E};

constexpr ScreenModule base() {
    return {.screen = kScreen,
            .shape = kShape,
            .blocks = {.load = kBlocks, .save = kBlocks},
            .fill_page = fill,
            .store_page = store,
            .check_page = check,
            .copy = {.lines = copy, .range = copy_range::trunk_groups}};
}
constexpr ScreenModule kPlain = screen_module(base());
constexpr ScreenModule kBehaving = screen_module([] {
    ScreenModule m = base();
    m.copy.check = CopyCheck::before_dialog;
    m.after_save = AfterSave::written_notice;
    return m;
}());
constexpr ScreenModule kTargetsChecked = screen_module([] {
    ScreenModule m = base();
    m.copy.check_targets = check_targets;
    return m;
}());
constexpr ScreenModule kOnExit = screen_module([] {
    ScreenModule m = base();
    m.save_style = SaveStyle::on_exit;
    return m;
}());
constexpr ScreenModule kAnnounced = screen_module([] {
    ScreenModule m = base();
    m.save_style = SaveStyle::on_exit_announced;
    return m;
}());

class Behaviours : public SimScreenTest {
  protected:
    Behaviours() {
        for (int line = 0; line < kLines; ++line)
            image.set_word(kFirstWord + 2 * line,
                           static_cast<std::uint16_t>(line));  // shows line + 1
    }
    ScreenResult batch(const ScreenModule& m) {
        ScreenContext context{console, forms, image, batch_link, LinkState::off_line};
        return run_screen(context, m);
    }
    std::uint16_t value(int line) const { return image.word(kFirstWord + 2 * line); }
    ComPorts no_ports;
    Link batch_link{console, no_ports};
};

// F8 asks the discard question only when a cell no longer shows what the page was filled with.
// A question that does not come leaves its "Y" unread; one that comes unasked finds no key.
TEST_F(Behaviours, ThePageCountsAsChangedOnlyWhenACellDiffers) {
    const struct {
        const char* name;
        std::vector<KeyCode> keys;
        bool asks;
    } cases[] = {
        {"a COPY abandoned", {KEY_F2, ascii_key('2'), KEY_ESC}, false},
        {"Esc in a field", {KEY_ESC}, false},
        {"a refused key", {ascii_key('a'), KEY_INS}, false},
        {"the same digit typed over", {ascii_key('1')}, false},
        {"a change typed back", {ascii_key('7'), KEY_LEFT, ascii_key('1')}, false},
        {"a digit changed", {ascii_key('7')}, true},
        {"a field emptied", {KEY_CTRL_HOME, KEY_ENTER}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (KeyCode key : c.keys) terminal.type(key);
        terminal.type(KEY_F8);
        if (c.asks) terminal.type_text("Y");
        const int asked = terminal.times_shown(24, question::discard);
        EXPECT_EQ(batch(kPlain), ScreenResult::left);
        EXPECT_EQ(terminal.keys_left(), 0u);
        EXPECT_EQ(terminal.times_shown(24, question::discard) - asked, c.asks ? 1 : 0);
    }
}

// The page shows what a COPY stored, its targets on the page included, while "Save completed"
// stands: line 1's 1 onto lines 2-4.
TEST_F(Behaviours, TheCopiesAreShownWithSaveCompleted) {
    terminal.type(KEY_F2).type_text("2\r4\r").type(KEY_F8);
    EXPECT_EQ(batch(kPlain), ScreenResult::left);
    for (int line = 1; line < kLines; ++line) EXPECT_EQ(value(line), 0) << line;
    const Nanos saved = terminal.showed_for(24, "Save completed");
    EXPECT_GE(saved, 900ms);  // 18 ticks
    for (int row = 6; row <= 8; ++row) EXPECT_GE(terminal.showed_for(row, "1"), saved) << row;
}

TEST_F(Behaviours, ACheckBeforeTheDialogRefusesTheCopyAtOnce) {
    terminal.type_text("0").type(KEY_F2);
    EXPECT_THROW(batch(kBehaving), ScriptExhausted);
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_FALSE(terminal.showed(24, "Enter start range"));
    // The default checks after the range was asked.
    terminal.type_text("0").type(KEY_F2).type_text("1\r2\r");
    EXPECT_THROW(batch(kPlain), ScriptExhausted);
    EXPECT_TRUE(terminal.showed(24, "Enter start range TRG no."));
    EXPECT_EQ(value(1), 1);  // nothing copied
}

// A COPY its targets' check refuses: error 1, nothing stored or copied, the cells as typed and
// the cursor on the field the check named (the "5" typed next lands there).
TEST_F(Behaviours, ACopyTheTargetsCannotTakeStoresNothing) {
    terminal.type_text("7").type(KEY_F2).type_text("1\r4\r");
    terminal.type_text("5").type(KEY_F2).type_text("1\r3\r").type(KEY_F8);
    EXPECT_EQ(batch(kTargetsChecked), ScreenResult::left);
    EXPECT_EQ(terminal.times_shown(24, "Input error"), 1);
    EXPECT_EQ(terminal.times_shown(24, "Save completed"), 1);  // the second COPY's
    EXPECT_EQ(terminal.text_when_key_read(6, 10, 5, 1), "7");  // as typed, not the check's "8"
    EXPECT_EQ(image.word(kUnshownWord), 0);
    // The second COPY's source is line 3, where the cursor was put: its 5 onto lines 1-3.
    for (int line = 0; line < 3; ++line) EXPECT_EQ(value(line), 4) << line;
    EXPECT_EQ(value(3), 3);  // line 4 never took anything
}

TEST_F(Behaviours, AnInteractiveSaveSendsTheWrittenDataNotice) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(kBehaving), ScreenResult::left);
    EXPECT_EQ(pbx.written_notices(), 1);
    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(kPlain), ScreenResult::left);
    EXPECT_EQ(pbx.written_notices(), 1);
}

// "Save completed" after F7, and again after the exit write only when the style announces it.
TEST_F(Behaviours, AnAnnouncedExitWriteEndsWithSaveCompleted) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    const struct {
        const ScreenModule& module;
        int times;
    } cases[] = {{kOnExit, 1}, {kAnnounced, 2}};
    for (const auto& c : cases) {
        terminal.type(KEY_F7).type(KEY_F8);
        const int before = terminal.times_shown(24, "Save completed");
        EXPECT_EQ(run(c.module), ScreenResult::left);
        EXPECT_EQ(terminal.times_shown(24, "Save completed") - before, c.times);
        EXPECT_TRUE(same_block(0x1E));
    }
}

}  // namespace
}  // namespace e7700::testing
