// SPDX-License-Identifier: MIT
// A programming screen's reads and writes of its blocks against the simulated PBX, as the user
// sees them: once a transfer has taken longer than a second, row 24 shows after its message how
// far it is, growing as the blocks come; F8 during the entry read gives it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/messages.h"
#include "screens/line_station/flexible_keys_2.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kReading = "Now saving system data";
constexpr std::string_view kWriting = "Now loading system data";

// The share row 24 showed after `message` each time it changed, with when; and when the
// message came first (without a share).
struct Shares {
    std::optional<Nanos> message_at;
    std::vector<std::pair<Nanos, int>> shown;
};
Shares shares_after(const FakeTerminal& terminal, std::string_view message) {
    Shares s;
    for (const FakeTerminal::RowText& r : terminal.row_history(24)) {
        if (!r.text.starts_with(message)) continue;
        if (!s.message_at) s.message_at = r.at;
        const std::string rest = r.text.substr(message.size());
        const std::size_t percent = rest.find('%');
        if (percent == std::string::npos) continue;
        s.shown.emplace_back(r.at, std::atoi(rest.substr(0, percent).c_str()));
    }
    return s;
}

class ScreenTransfer : public SimScreenTest {
  protected:
    void SetUp() override { ASSERT_EQ(connect(), ConnectResult::connected); }
};

TEST_F(ScreenTransfer, ALongTransferShowsHowFarItIsAfterASecond) {
    const struct {
        const char* name;
        Nanos reply_delay;
        std::function<void(FakeTerminal&)> keys;
        std::string_view message;
        bool shows_share;
    } cases[] = {
        {"a quick entry read", 0ms, [](FakeTerminal& t) { t.type(KEY_F8); }, kReading, false},
        {"a slow entry read", 20ms, [](FakeTerminal& t) { t.type(KEY_F8); }, kReading, true},
        {"a slow exit write", 20ms,
         [](FakeTerminal& t) {
             t.type_text("1\r").type(KEY_TAB).type_text("DOOR").type(KEY_F7).type(KEY_F8);
             t.type(KEY_F8);
         },
         kWriting, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.faults.reply_delay = c.reply_delay;
        c.keys(terminal);
        EXPECT_EQ(run(flexible_keys_2_module), ScreenResult::left);
        const Shares s = shares_after(terminal, c.message);
        if (!c.shows_share) {
            EXPECT_TRUE(s.shown.empty());
            continue;
        }
        ASSERT_TRUE(s.message_at);
        ASSERT_GE(s.shown.size(), 5u);
        EXPECT_GE(s.shown.front().first - *s.message_at, 1s);
        for (std::size_t i = 1; i < s.shown.size(); ++i)
            EXPECT_GT(s.shown[i].second, s.shown[i - 1].second) << i;
        EXPECT_GE(s.shown.back().second, 80);
        EXPECT_LE(s.shown.back().second, 100);
    }
}

// A write the PBX never answers: the share still shows after a second, at 0 %, while the
// attempts run out; the screen then keeps the edit and asks before it is left.
TEST_F(ScreenTransfer, AStalledTransferShowsItsShareAfterASecondToo) {
    settings.faults.drop_writes = 3;
    terminal.type_text("1\r").type(KEY_TAB).type_text("DOOR").type(KEY_F7).type(KEY_F8);
    terminal.type(KEY_F8).type_text("Y");
    EXPECT_EQ(run(flexible_keys_2_module), ScreenResult::left);
    const Shares s = shares_after(terminal, kWriting);
    ASSERT_TRUE(s.message_at);
    ASSERT_FALSE(s.shown.empty());
    EXPECT_GE(s.shown.front().first - *s.message_at, 1s);
    EXPECT_LT(s.shown.front().first - *s.message_at, 1500ms);
    EXPECT_EQ(s.shown.front().second, 0);
}

// F8 typed while the screen reads its blocks: the read stops at the next chunk, nothing is
// written, and the screen returns to its menu.
TEST_F(ScreenTransfer, F8DuringTheEntryReadGivesItUp) {
    settings.faults.reply_delay = 20ms;
    const std::size_t before = packets_traced();
    const Nanos start = clock.now();
    terminal.type_at(KEY_F8, start + 2s);
    EXPECT_EQ(run(flexible_keys_2_module), ScreenResult::entry_read_failed);
    EXPECT_LT(clock.now() - start, 2100ms);
    EXPECT_EQ(trimmed_row(screen, 24), "Abort system data saving");
    EXPECT_FALSE(terminal.showed(24, "Enter jack no."));
    const std::vector<int> types = packet_types_from(before);
    EXPECT_LT(types.size(), transfer_packets(flexible_keys_2_module.blocks.load));
    EXPECT_TRUE(std::all_of(types.begin(), types.end(), [](int t) { return t == 1; }));  // reads
    EXPECT_EQ(terminal.keys_left(), 0u);
}

}  // namespace
}  // namespace e7700::testing
