// SPDX-License-Identifier: MIT
// Miscellaneous in INTERACTIVE mode against the simulated PBX: the DSS consoles' jacks are read
// with the screen's blocks, so the Manager is judged against the PBX's consoles, and a saved
// password arrives in the PBX.
#include <gtest/gtest.h>

#include "console/messages.h"
#include "screens/system/miscellaneous.h"
#include "sim_screen_fixture.h"

namespace e7700::testing {
namespace {

constexpr std::uint16_t kJack7 = 0x0100 | 6 << 3;

// The PBX's DSS console 1 stands on jack 07.
SystemDataImage pbx_with_console_on_jack_7() {
    SystemDataImage data = sim::factory_image();
    data.set_word(0x89C4, kJack7);
    return data;
}

class MiscInteractive : public SimScreenTest {
  protected:
    MiscInteractive() : SimScreenTest(pbx_with_console_on_jack_7()) {}
    const ScreenBlocks& lists = miscellaneous_module.blocks;
};

TEST_F(MiscInteractive, TheManagerIsJudgedAgainstThePbxsConsoles) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    ASSERT_NE(image.word(0x89C4), kJack7);
    for (int i = 0; i < 5; ++i) terminal.type(KEY_DOWN);  // to the Manager
    terminal.type(KEY_SPACE).type_text("07").type(KEY_F7);
    terminal.type(KEY_F8).type_text("Y");
    const std::uint32_t before = packets_so_far();
    EXPECT_EQ(run(miscellaneous_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Input error"));
    EXPECT_EQ(packets_so_far() - before, transfer_packets(lists.load)) << "read, nothing written";
    EXPECT_EQ(image.word(0x89C4), kJack7);
}

TEST_F(MiscInteractive, ASavedPasswordArrivesInThePbx) {
    ASSERT_EQ(connect(), ConnectResult::connected);
    terminal.type(KEY_DOWN).type(KEY_DOWN).type_text("9876543").type(KEY_F7).type(KEY_F8);
    const std::uint32_t before = packets_so_far();
    EXPECT_EQ(run(miscellaneous_module), ScreenResult::left);
    EXPECT_TRUE(terminal.showed(24, "Save completed"));
    EXPECT_EQ(packets_so_far() - before,
              transfer_packets(lists.load) + transfer_packets(lists.save));
    EXPECT_EQ(pbx_data().word(0xBA16), 0x7987);
    EXPECT_EQ(pbx_data().word(0xBA18), 0x6543);
}

}  // namespace
}  // namespace e7700::testing
