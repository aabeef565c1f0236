// SPDX-License-Identifier: MIT
#include "console/print_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "console/keyboard.h"
#include "support/console_fixture.h"
#include "support/file_modes.h"

namespace e7700 {
namespace {

// Checks what is appended to the print file, by Alt+P during a key wait and by direct calls, and
// that a failed print leaves the screen as it was. Each test sets up the screen, prints, and
// compares the whole file as raw bytes, so line ends and blanks count too.
class PrintFileTest : public testing::ConsoleTest {
  protected:
    std::string file_text() {
        std::ifstream in(dir.path() / "P7700.PRT", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PrintFileTest, AltPTwiceAppendsTwoScreenImagesWithoutTheMessage) {
    // Under this mask a file created with the usual 0666 would come out as 0644, so the 0600
    // expected below has to come from the print code itself.
    testing::ScopedUmask mask(022);
    screen.put_text("Main Menu   ", attr::normal, 1, 1);
    screen.put_text("\x82t\xE9", attr::normal, 3, 3);  // CP437 bytes go as they are
    screen.put_text("prompt", attr::normal, 1, 24);
    screen.set_cursor(5, 6);
    terminal.type(KEY_ALT_P).type(KEY_ALT_P).type(KEY_ENTER);
    EXPECT_EQ(read_key(console), KEY_ENTER);

    // Blanks at the end of a row are dropped and those before the text are kept; an empty row is a
    // bare CR LF.
    std::string one = "Main Menu\r\n\r\n  \x82t\xE9\r\n";
    for (int r = 4; r <= 23; ++r) one += "\r\n";
    one += "prompt\r\n\r\n";
    EXPECT_EQ(file_text(), one + one);
    // A screen image of Miscellaneous holds the system password.
    EXPECT_EQ(testing::permissions_of(dir.path() / "P7700.PRT"), 0600);
    EXPECT_EQ(terminal.beeps(), 2);
    EXPECT_EQ(testing::trimmed_row(screen, 24), "prompt");
    EXPECT_EQ(screen.cursor().column, 5);
}

TEST_F(PrintFileTest, ARowEndsAtItsFirstNul) {
    screen.put_text("AB", attr::normal, 1, 1);
    screen.put_cell(0, attr::normal, 3, 1);
    screen.put_text("CD", attr::normal, 4, 1);
    // Rows count from 0 here and the last one is included, so 0, 0 prints only screen row 1.
    ASSERT_TRUE(print_screen_rows(console, 0, 0));
    EXPECT_EQ(file_text(), "AB\r\n");
}

TEST_F(PrintFileTest, AppendPrintTextAddsNoLineEnd) {
    ASSERT_TRUE(append_print_text(console, "\n\nDump (Master)\n\n"));
    ASSERT_TRUE(append_print_text(console, "x"));
    EXPECT_EQ(file_text(), "\n\nDump (Master)\n\nx");
}

TEST_F(PrintFileTest, AnUnopenableFileGivesSaveErrorAndLeavesTheScreen) {
    std::filesystem::create_directory(dir.path() / "P7700.PRT");  // cannot be opened as a file
    screen.put_text("prompt", attr::normal, 1, 24);
    const CellGrid before = screen.cells();
    EXPECT_FALSE(print_screen_rows(console, 0, 24));
    EXPECT_EQ(screen.cells(), before);
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_EQ(static_cast<char>(terminal.shown()[23 * 80].ch), 'S');  // "Save error" was shown
    EXPECT_FALSE(append_print_text(console, "x"));
}

}  // namespace
}  // namespace e7700
