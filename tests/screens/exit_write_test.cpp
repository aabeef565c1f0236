// SPDX-License-Identifier: MIT
// The screens that write their save list on leaving, against the simulated PBX: stores are
// written once when the screen is left, and nothing without a store. When that write fails (the
// PBX loses the first writes: neither applied nor answered) the screen stays with its page and
// the edit; an F7 then writes at once, and F8 leaves without writing only after the discard
// question. A line that drops during the exit write is a lost link.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/messages.h"
#include "line_station_fixture.h"
#include "link/link_lost.h"
#include "screens/line_station/dss_consoles.h"
#include "screens/line_station/flexible_keys_1.h"
#include "screens/line_station/flexible_keys_2.h"
#include "screens/line_station/station_setting_2.h"
#include "screens/system/caller_id.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

// A screen that writes on exit, the keys that make one edit from its entry (ending on a page,
// before F7), and a text the edit shows on the page.
struct ExitWriter {
    const char* name;
    const ScreenModule& module;
    std::function<void(FakeTerminal&)> edit;
    int column, row;
    std::string_view shown;
};

void PrintTo(const ExitWriter& w, std::ostream* out) {
    *out << w.name;
}

const ExitWriter kExitWriters[] = {
    {"StationSetting2", station_setting_2_module, [](FakeTerminal& t) { t.type_text("5"); }, 15, 7,
     "01-1  [5]"},
    {"FlexibleKeys1", flexible_keys_1_module,
     [](FakeTerminal& t) { t.type_text("1\r").type(KEY_TAB).type(KEY_SPACE); }, 45, 8,
     "CO13 MSG WAIT"},
    {"FlexibleKeys2", flexible_keys_2_module,
     [](FakeTerminal& t) { t.type_text("1\r").type(KEY_TAB).type_text("DOOR"); }, 32, 4,
     "Name(F1 ) [DOOR"},
    {"DssConsoles", dss_consoles_module,
     [](FakeTerminal& t) { t.type_text("3\r").type(KEY_DOWN).type(KEY_DOWN).type(KEY_SPACE); }, 4,
     8, "DSS01 [                ]"},  // was DSS :EXT[101 ]
    {"CallerId", caller_id_module, [](FakeTerminal& t) { t.type(KEY_F6).type_text("0612"); }, 10, 8,
     " 11         [0612"},
};

// The save-list blocks, as the screen's descriptor lists them.
std::vector<BlockId> save_list(const ScreenModule& m) {
    const auto ids = m.blocks.save;
    return {ids.begin(), ids.end()};
}

constexpr std::uint32_t kTries = 3;  // every request is tried three times
constexpr int kRecordWrite = 0;

class ExitWrite : public SimScreenTest, public ::testing::WithParamInterface<ExitWriter> {
  protected:
    void SetUp() override { ASSERT_EQ(connect(), ConnectResult::connected); }
    const ScreenModule& module() const { return GetParam().module; }
    // Types the edit, its F7 and the F8 whose write fails; the number of the key read next.
    std::size_t edit_save_and_leave() {
        GetParam().edit(terminal);
        terminal.type(KEY_F7).type(KEY_F8);
        return terminal.keys_left();
    }
    bool edit_shown_when_key_read(std::size_t key) const {
        const ExitWriter& w = GetParam();
        return terminal.text_when_key_read(key, w.column, w.row,
                                           static_cast<int>(w.shown.size())) == w.shown;
    }
    // Whether the PBX's save-list blocks are those of the image, or still the factory's.
    bool pbx_as_image() const {
        bool all = true;
        for (BlockId id : save_list(module())) all = all && same_block(id);
        return all;
    }
    bool pbx_as_before() const {
        const SystemDataImage factory = sim::factory_image();
        bool all = true;
        for (BlockId id : save_list(module())) {
            const auto want = factory.block_bytes(blk(id));
            const auto got = pbx_data().block_bytes(blk(id));
            all = all && std::equal(want.begin(), want.end(), got.begin(), got.end());
        }
        return all;
    }
    long writes_sent() const {
        const std::vector<int> types = packet_types_from(0);
        return std::count(types.begin(), types.end(), kRecordWrite);
    }
};

// The "Save completed" of each of `stores` F7s, and of the exit write where it announces itself.
int save_messages(const ScreenModule& m, int stores) {
    return stores + (m.save_style == SaveStyle::on_exit_announced ? 1 : 0);
}

TEST_P(ExitWrite, StoresAreWrittenOnceOnLeaving) {
    GetParam().edit(terminal);
    terminal.type(KEY_F7).type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(module()), ScreenResult::left);
    EXPECT_EQ(terminal.times_shown(24, "Save completed"), save_messages(module(), 2));
    EXPECT_FALSE(terminal.showed(24, question::discard));
    EXPECT_EQ(writes_sent(), transfer_packets(module().blocks.save));
    EXPECT_FALSE(pbx_as_before());
    EXPECT_TRUE(pbx_as_image());
}

TEST_P(ExitWrite, AStoreIsNotWrittenBeforeTheScreenIsLeft) {
    GetParam().edit(terminal);
    terminal.type(KEY_F7);
    EXPECT_THROW(run(module()), ScriptExhausted);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(writes_sent(), 0);
    EXPECT_TRUE(pbx_as_before());
}

TEST_P(ExitWrite, LeavingWithoutAStoreWritesNothing) {
    GetParam().edit(terminal);
    terminal.type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(module()), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, question::discard));
    EXPECT_FALSE(terminal.showed(24, "Now loading system data"));
    EXPECT_EQ(writes_sent(), 0);
    EXPECT_TRUE(pbx_as_before());
}

class ExitWriteFails : public ExitWrite {
  protected:
    void SetUp() override {
        ExitWrite::SetUp();
        // The first write of the exit loses all its tries: a communication error.
        settings.faults.drop_writes = kTries;
    }
};

TEST_P(ExitWriteFails, TheScreenStaysAndF7ThenWritesAtOnce) {
    const std::size_t after_failure = edit_save_and_leave();

    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(module()), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Communication error"));
    EXPECT_TRUE(edit_shown_when_key_read(after_failure));
    EXPECT_EQ(terminal.times_shown(24, "Save completed"), 2);  // the first F7's and the write's
    EXPECT_FALSE(terminal.showed(24, question::discard));      // written: left without a question
    EXPECT_EQ(terminal.keys_left(), 0u);
    EXPECT_FALSE(pbx_as_before());
    EXPECT_TRUE(pbx_as_image());
}

TEST_P(ExitWriteFails, F8ThenAsksAndLeavesWithoutWritingOnlyOnYes) {
    const std::size_t after_failure = edit_save_and_leave();
    terminal.type(KEY_F8).type_text("N").type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(module()), ScreenResult::left);
    EXPECT_EQ(terminal.times_shown(24, question::discard), 2);
    EXPECT_TRUE(edit_shown_when_key_read(after_failure + 2));  // N stayed on the page
    EXPECT_EQ(terminal.keys_left(), 0u);
    EXPECT_EQ(writes_sent(), kTries);  // the failed exit write's alone
    EXPECT_TRUE(pbx_as_before());
}

TEST_P(ExitWriteFails, ALineDroppedDuringTheExitWriteIsALostLink) {
    settings.faults.drop_writes = 0;
    const auto load = module().blocks.load;
    settings.faults.close_after = packets_so_far() + transfer_packets(load) + 1;
    edit_save_and_leave();
    EXPECT_THROW(run(module()), LinkLost);
    EXPECT_TRUE(terminal.showed(24, "Communication line disconnected"));
    EXPECT_EQ(console.link_state, LinkState::off_line);
}

// F8 at the number prompt of a key screen: the failed write keeps the prompt; F8 asks there, N
// stays at the prompt, and the jack's page then writes on F7.
TEST_F(SimScreenTest, AFailedExitWriteFromTheNumberPromptKeepsThePrompt) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    settings.faults.drop_writes = kTries;
    terminal.type_text("1\r").type(KEY_TAB).type(KEY_SPACE).type(KEY_F7).type(KEY_F1);
    terminal.type(KEY_F8);  // the exit write fails
    const std::size_t after_failure = terminal.keys_left();
    terminal.type(KEY_F8).type_text("N\r").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(flexible_keys_1_module), ScreenResult::left);
    EXPECT_EQ(terminal.text_when_key_read(after_failure, 1, 24, 21), "Enter jack no. = [1 ]");
    EXPECT_EQ(terminal.text_when_key_read(after_failure + 2, 1, 24, 21), "Enter jack no. = [1 ]");
    EXPECT_EQ(terminal.times_shown(24, question::discard), 1);
    EXPECT_EQ(terminal.times_shown(24, "Save completed"), 2);
    EXPECT_EQ(word_of(pbx_data(), 0x4C, 0, 12) >> 12, 3);  // key 13: MSG WAIT
    EXPECT_TRUE(same_block(0x4C));
}

const auto kWriterName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(OnExitScreens, ExitWrite, ::testing::ValuesIn(kExitWriters), kWriterName);
INSTANTIATE_TEST_SUITE_P(OnExitScreens, ExitWriteFails, ::testing::ValuesIn(kExitWriters),
                         kWriterName);

}  // namespace
}  // namespace e7700::testing
