// CO Line Setting opened from the Line Menu of a tool in BATCH mode, and back.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "support/fake_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace e7700::testing {
namespace {

TEST(CoLineFromMenu, LineMenuItemOneOpensTheScreenAndF8ComesBack) {
    VirtualClock clock;
    FakeTerminal terminal{clock};
    TempDir dir;
    Tool tool{terminal, clock, dir.path()};
    tool.buffers.allocate();
    tool.image.set_system_data_present(1);
    tool.image.record_words(SystemDataImage::block(0x23), 0).set(0, 0x0040);
    terminal.type_text("1\r1\r1\r").type(KEY_F8);
    EXPECT_THROW(main_menu(tool), ScriptExhausted);
    EXPECT_TRUE(terminal.showed(1, "CO Line Setting"));
    EXPECT_TRUE(terminal.showed(9, "01 N 1 P  80 10 N Disable Disable"));
    EXPECT_EQ(trimmed_row(tool.console.screen, 1).substr(0, 9), "Line Menu");
}

}  // namespace
}  // namespace e7700::testing
