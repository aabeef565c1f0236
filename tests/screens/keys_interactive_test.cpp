// SPDX-License-Identifier: MIT
// The key screens in INTERACTIVE mode against the simulated PBX on the loopback line: the
// blocks written once on leaving, only after something was stored, and a one-touch number
// arriving with its pool record.
#include <gtest/gtest.h>

#include "console/messages.h"
#include "line_station_fixture.h"
#include "screens/line_station/dss_consoles.h"
#include "screens/line_station/flexible_keys_1.h"
#include "screens/line_station/flexible_keys_2.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

constexpr BlockId kKeys2Save[] = {0x4D, 0xA7, 0xC3};

using KeysInteractive = SimScreenTest;

// A PBX whose jack 1 has a VTR key on PF12 for jack 2's telephone (factory number 102).
constexpr std::uint16_t kVtrToJack2 = 0xA002;
SystemDataImage pbx_with_a_vtr_key() {
    SystemDataImage data = sim::factory_image();
    set_word_of(data, 0x4D, 0, 11, kVtrToJack2);
    return data;
}
class KeysInteractiveVtr : public SimScreenTest {
  protected:
    KeysInteractiveVtr() : SimScreenTest(pbx_with_a_vtr_key()) {}
};

TEST_F(KeysInteractive, AOneTouchNumberArrivesWithItsPoolRecord) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type_text("34\r");
    for (int i = 0; i < 4; ++i) terminal.type(KEY_UP);  // from PF01 up to SPD0
    terminal.type_text("911").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(flexible_keys_2_module), ScreenResult::left);
    const std::uint16_t word = word_of(pbx_data(), 0x4D, 2 * 33 + 1, 0);
    ASSERT_TRUE(holds_pool_record(word));
    char number[kPoolNumberWidth + 1] = {};
    pool_number_to_text(pbx_data(), word, 1, number);  // jack 34 is the slave unit's
    EXPECT_EQ(std::string_view(number), "911             ");
    for (BlockId id : kKeys2Save) EXPECT_TRUE(same_block(id)) << id;
}

// The VTR key shows the extension number the PBX has for its port, and an F7 on the untouched
// page stores the key as it was read, although no other screen has read the numbering.
TEST_F(KeysInteractiveVtr, FlexibleKeys2ShowsAndKeepsAVtrKeyOfTheConnectedPbx) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type_text("1\r").type(KEY_F7).type(KEY_F8);
    EXPECT_EQ(run(flexible_keys_2_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(15, " PF12(F12) VTR     :EXT[102 ]"));
    EXPECT_FALSE(terminal.showed(24, "Input error"));
    EXPECT_EQ(terminal.times_shown(24, "Save completed"), 1);
    EXPECT_EQ(word_of(pbx_data(), 0x4D, 0, 11), kVtrToJack2);
}

}  // namespace
}  // namespace e7700::testing
