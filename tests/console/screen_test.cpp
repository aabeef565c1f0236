// SPDX-License-Identifier: MIT
#include "console/screen.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace e7700 {
namespace {

using testing::text_at;

// Checks drawing into the grid of cells, with columns 1 to 80 and rows 1 to 25, without any
// terminal. Line characters combine with what already stands in a cell, so the order of drawing
// matters in the line tests. Saved areas are handed back by move, and they carry the cursor's
// place and shape along with the cells.
TEST(Screen, LinesOfTheSameStyleMergeIntoACrossButTeesAndCornersDoNot) {
    Screen s;
    s.draw_hline(attr::normal, 1, 5, 20);
    s.draw_vline(attr::normal, 10, 1, 10);
    EXPECT_EQ(s.cell(10, 5).ch, 0xC5);  // crossing
    EXPECT_EQ(s.cell(10, 1).ch, 0xC2);  // top tee written over nothing
    EXPECT_EQ(s.cell(1, 5).ch, 0xC3);
    s.put_cell(0xC4, attr::normal, 3, 3);
    s.put_cell(0xC4, attr::normal, 3, 3);
    EXPECT_EQ(s.cell(3, 3).ch, 0xC5);  // a line over itself also crosses
    s.put_cell(0xDA, attr::normal, 10, 5);
    EXPECT_EQ(s.cell(10, 5).ch, 0xDA);  // a corner replaces whatever stood there
}

TEST(Screen, BoxOverALineLeavesCrossesWhereTheyMeet) {
    Screen s;
    s.draw_vline(attr::normal, 5, 1, 20);
    // The box spans columns 1 to 10 and rows 4 to 8, so the line in column 5 meets its top edge at
    // row 4 and its bottom edge at row 8.
    s.draw_box(attr::reverse, 1, 4, 10, 8);
    EXPECT_EQ(s.cell(5, 4).ch, 0xC5);
    EXPECT_EQ(s.cell(5, 8).ch, 0xC5);
    EXPECT_EQ(s.cell(1, 4).ch, 0xDA);
    EXPECT_EQ(s.cell(10, 8).ch, 0xD9);
    EXPECT_EQ(s.cell(5, 6).ch, 0xB3);  // the inside is not touched
    EXPECT_EQ(s.cell(1, 6).attr, attr::reverse);
}

TEST(Screen, CellsOutsideTheScreenAreNotDrawn) {
    Screen s;
    s.put_text("ABCDEFGH", attr::normal, 77, 25);  // runs past column 80
    // Only columns 77 to 80 are left in the row, so A to D are drawn and the rest is dropped, not
    // wrapped.
    EXPECT_EQ(text_at(s, 77, 25, 4), "ABCD");
    s.put_text("X", attr::normal, 0, 1);
    s.put_text("X", attr::normal, 1, 26);
    // The span would run from column -5 far past 80; it is cut to the row. It changes attributes
    // only, so the blank checked below also shows that neither X was drawn.
    s.fill_span(attr::reverse, -5, 1, 200);
    EXPECT_EQ(s.cell(1, 1).attr, attr::reverse);
    EXPECT_EQ(s.cell(80, 1).attr, attr::reverse);
    EXPECT_EQ(s.cell(1, 1).ch, ' ');
}

TEST(Screen, SaveRowBlanksItAndRestoreRowPutsBackCharactersAndAttributes) {
    Screen s;
    s.put_text("Enter the number", attr::reverse, 3, 24);
    // Saving also blanks the row, which leaves it free for a message. The saved cells are then
    // given up to restore_row, which overwrites the whole row, message included.
    auto saved = s.save_row(24);
    EXPECT_EQ(testing::trimmed_row(s, 24), "");
    s.put_text("Input error", attr::normal, 1, 24);
    s.restore_row(std::move(saved), 24);
    EXPECT_EQ(testing::trimmed_row(s, 24), "  Enter the number");
    EXPECT_EQ(s.cell(3, 24).attr, attr::reverse);
    EXPECT_EQ(s.cell(1, 24).attr, attr::normal);
}

TEST(Screen, SaveAndRestoreKeepTheCursorPlaceAndShape) {
    Screen s;
    s.put_text("before", attr::normal, 1, 1);
    s.set_cursor(7, 9);
    s.cursor_visible(true);
    auto whole = s.save_screen();
    auto rect = s.save_rect(1, 1, 3, 2);
    s.clear_screen();
    s.set_cursor(1, 1);
    s.cursor_visible(false);
    s.restore_rect(std::move(rect));
    // Only the first three columns were in the saved rectangle, so "ore" stays cleared. The cursor
    // comes back even with a part of the screen.
    EXPECT_EQ(text_at(s, 1, 1, 6), "bef   ");
    EXPECT_EQ(s.cursor().column, 7);
    EXPECT_TRUE(s.cursor().visible());
    // Hidden again, so that the visible cursor at the end can only come from restore_screen.
    s.cursor_visible(false);
    s.restore_screen(std::move(whole));
    EXPECT_EQ(text_at(s, 1, 1, 6), "before");
    EXPECT_EQ(s.cursor(), (CursorState{7, 9, 0, 15}));
}

TEST(Screen, HeaderKeyStripAndNumberColumns) {
    Screen s;
    s.draw_header();
    EXPECT_EQ(s.cell(50, 1).ch, 0xB3);
    EXPECT_EQ(s.cell(50, 2).ch, 0xC1);
    EXPECT_EQ(s.cell(1, 2).ch, 0xC4);
    s.draw_key_strip({"", "COPY", "", "HELP", "", "", "SAVE", "EXIT"});
    // Eight keys of ten columns fill the row: the digit, a blank, then the label. Key 2 therefore
    // has its digit in column 11 and its label from column 13.
    EXPECT_EQ(testing::row_text(s, 25),
              "1         2 COPY    3         4 HELP    5         6         7 SAVE    8 EXIT    ");
    EXPECT_EQ(s.cell(11, 25).attr, attr::reverse);
    EXPECT_EQ(s.cell(13, 25).attr, attr::normal);
    s.put_row_numbers({9, 2, 15, 7, RowNumberFormat::digit_pairs});
    // In this format a number takes two rows, so 9 fills rows 7 and 8 and 10 begins at row 9.
    EXPECT_EQ(text_at(s, 15, 7, 4), "09-1");
    EXPECT_EQ(text_at(s, 15, 8, 4), "09-2");
    EXPECT_EQ(text_at(s, 15, 9, 4), "10-1");
    s.put_row_numbers({7, 2, 2, 12, RowNumberFormat::three_wide});
    EXPECT_EQ(text_at(s, 2, 13, 3), "  8");
    // Only the low byte is shown: 0x1AB gives AB.
    s.put_hex_byte(0x1AB, attr::normal, 40, 3);
    EXPECT_EQ(text_at(s, 40, 3, 2), "AB");
}

}  // namespace
}  // namespace e7700
