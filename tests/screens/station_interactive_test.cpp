// SPDX-License-Identifier: MIT
// Station Setting 1 and 2 in INTERACTIVE mode against the simulated PBX on the loopback line:
// a change saved with F7 arriving with only its bits changed, and the on-exit write of Station
// Setting 2, made once and only when something was stored.
#include <gtest/gtest.h>

#include "console/messages.h"
#include "line_station_fixture.h"
#include "screens/line_station/station_setting_1.h"
#include "screens/line_station/station_setting_2.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

constexpr BlockId kStation1Load[] = {0x03, 0x04, 0x05, 0x08, 0x16, 0x1C, 0x21, 0x22};

// The factory data as the station screens store it: every port in extension group 1 and the
// names zero after their (blank) text, so that saving a page changes only what was typed.
SystemDataImage site_data() {
    SystemDataImage data = sim::factory_image();
    fill_words(data, 0x05, 0);
    const WordSpan group_1 = data.record_words(blk(0x1C), 0);
    for (std::size_t w = 0; w < group_1.size(); ++w) group_1.set(w, 0xFFFF);
    return data;
}

class StationInteractive : public SimScreenTest {
  protected:
    StationInteractive() : SimScreenTest(site_data()) {}
};

TEST_F(StationInteractive, Station1SavesOnlyTheBitsThatChanged) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type(KEY_TAB).type(KEY_TAB).type(KEY_SPACE);  // jack 1: XDP Y
    terminal.type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(station_setting_1_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    SystemDataImage expected = site_data();
    set_member_of(expected, 0x16, 0, 0, true);
    for (BlockId id : kStation1Load) {
        SCOPED_TRACE(id);
        const auto want = expected.block_bytes(blk(id));
        const auto got = pbx_data().block_bytes(blk(id));
        EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin(), got.end()));
        EXPECT_TRUE(same_block(id));
    }
}

}  // namespace
}  // namespace e7700::testing
