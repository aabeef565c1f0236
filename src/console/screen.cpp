// SPDX-License-Identifier: MIT
#include "console/screen.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace e7700 {

// Keeps the character grid, the cursor and the video mode in memory; drawing only changes that
// state. Text, boxes and lines go through put_cell, which clips to the grid and joins crossing
// lines, while fills, restores and the header's rule write cells directly and so never make
// crosses. Later writes replace earlier ones, so the drawing order matters. The save methods hand
// out copies, which the matching restore methods take over and use up.
Cell Screen::cell(int column, int row) const {
    if (!inside(column, row)) return Cell{};
    return cells_[(row - 1) * kScreenColumns + (column - 1)];
}

// The view points into the caller's array and is valid only as long as that array. A row outside
// the screen gives 80 default cells, since cell() checks the range.
std::string_view Screen::row_chars(int row, std::array<char, kScreenColumns>& out) const {
    for (int c = 1; c <= kScreenColumns; ++c) out[c - 1] = static_cast<char>(cell(c, row).ch);
    return {out.data(), out.size()};
}

int Screen::set_video_mode(int mode) {
    return std::exchange(video_mode_, mode);
}

// The position is stored unchecked, and the cursor's shape stays as it was.
void Screen::set_cursor(int column, int row) {
    cursor_.column = column;
    cursor_.row = row;
}

// Hidden means a start line (15) greater than the end line (0); there is no separate flag, and the
// position is kept.
void Screen::cursor_visible(bool on) {
    cursor_.start_line = on ? 0 : 15;
    cursor_.end_line = on ? 15 : 0;
}

void Screen::clear_screen() {
    cells_.fill(Cell{});
}

void Screen::clear_row(int row) {
    fill_span(attr::normal, 1, row, kScreenColumns);
}

// Each column is checked by itself, so a span that runs off the screen is cut at the edge, and one
// whose last column lies before its first does nothing.
void Screen::fill_span(std::uint8_t attribute, int first_column, int row, int last_column) {
    for (int c = first_column; c <= last_column; ++c)
        if (inside(c, row)) at(c, row) = Cell{' ', attribute};
}

void Screen::set_attr_span(std::uint8_t attribute, int first_column, int row, int last_column) {
    for (int c = first_column; c <= last_column; ++c)
        if (inside(c, row)) at(c, row).attr = attribute;
}

void Screen::put_cell(std::uint8_t ch, std::uint8_t attribute, int column, int row, int style) {
    if (!inside(column, row)) return;
    // The mask keeps any style within the four sets: 5 selects set 1.
    const BoxChars& box = box_styles[static_cast<std::size_t>(style) & 3];
    Cell& cell = at(column, row);
    // Only the set's plain vertical and horizontal count as lines; corners, tees and crosses
    // simply overwrite or are overwritten. Sets share codes, so a style 2 horizontal (0xCD) over a
    // style 0 vertical (0xB3) becomes the style 2 cross 0xD8.
    const bool is_line = ch == box.vertical || ch == box.horizontal;
    const bool on_line = cell.ch == box.vertical || cell.ch == box.horizontal;
    cell.ch = is_line && on_line ? box.cross : ch;
    cell.attr = attribute;
}

void Screen::put_text(std::string_view text, std::uint8_t attribute, int column, int row) {
    put_text_n(text, attribute, column, row, static_cast<int>(text.size()));
}

// A zero or negative limit writes nothing, and text past column 80 is cut, not wrapped. The bytes
// pass through put_cell in style 0, so a line character in the text can form a cross with a line
// already there.
void Screen::put_text_n(std::string_view text, std::uint8_t attribute, int column, int row,
                        int limit) {
    const int n = std::min(limit, static_cast<int>(text.size()));
    for (int i = 0; i < n && text[i] != '\0'; ++i)
        put_cell(static_cast<std::uint8_t>(text[i]), attribute, column + i, row);
}

void Screen::put_hex_byte(unsigned value, std::uint8_t attribute, int column, int row) {
    char text[3];
    // The mask limits the output to two digits, which with the NUL fill the buffer: 0x1AB gives
    // "AB".
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    put_text(text, attribute, column, row);
}

void Screen::draw_box(std::uint8_t attribute, int column1, int row1, int column2, int row2,
                      int style) {
    const BoxChars& box = box_styles[static_cast<std::size_t>(style) & 3];
    for (int r = row1; r <= row2; ++r) {
        for (int c = column1; c <= column2; ++c) {
            if (c == column1 || c == column2) put_cell(box.vertical, attribute, c, r, style);
            if (r == row1 || r == row2) put_cell(box.horizontal, attribute, c, r, style);
        }
    }
    // The corners must come last: the loop puts a vertical and then a horizontal into each corner
    // cell, which leaves a cross there.
    put_cell(box.top_left, attribute, column1, row1, style);
    put_cell(box.top_right, attribute, column2, row1, style);
    put_cell(box.bottom_left, attribute, column1, row2, style);
    put_cell(box.bottom_right, attribute, column2, row2, style);
}

void Screen::draw_vline(std::uint8_t attribute, int column, int first_row, int last_row,
                        int style) {
    const BoxChars& box = box_styles[static_cast<std::size_t>(style) & 3];
    // The tee is no line character to put_cell, so it replaces a border cell instead of crossing
    // it. Between the ends, the line does form crosses with horizontals of its style.
    put_cell(box.tee_top, attribute, column, first_row, style);
    for (int r = first_row + 1; r < last_row; ++r)
        put_cell(box.vertical, attribute, column, r, style);
    put_cell(box.tee_bottom, attribute, column, last_row, style);
}

void Screen::draw_hline(std::uint8_t attribute, int first_column, int row, int last_column,
                        int style) {
    const BoxChars& box = box_styles[static_cast<std::size_t>(style) & 3];
    put_cell(box.tee_left, attribute, first_column, row, style);
    for (int c = first_column + 1; c < last_column; ++c)
        put_cell(box.horizontal, attribute, c, row, style);
    put_cell(box.tee_right, attribute, last_column, row, style);
}

void Screen::draw_header() {
    const BoxChars& box = box_styles[0];
    put_cell(box.vertical, attr::normal, 50, 1);
    // Written straight to the grid, because put_cell would turn a rule already standing there into
    // crosses. The fixed coordinates make the unchecked at() valid.
    for (int c = 1; c <= kScreenColumns; ++c) at(c, 2) = Cell{box.horizontal, attr::normal};
    at(50, 2) = Cell{box.tee_bottom, attr::normal};
}

void Screen::draw_key_strip(const KeyStrip& strip) {
    for (int i = 0; i < 8; ++i) {
        // Each key owns ten columns: for i = 7 the digit stands in column 71 and the label in 73
        // to 79. The columns between are not written.
        put_cell(static_cast<std::uint8_t>('1' + i), attr::reverse, 10 * i + 1, 25);
        put_text_n(strip[static_cast<std::size_t>(i)], attr::normal, 10 * i + 3, 25, 7);
    }
}

std::unique_ptr<SavedScreen> Screen::save_screen() const {
    // A failed allocation gives null instead of throwing, and restore_screen ignores null, so the
    // result can be handed back unchecked.
    std::unique_ptr<SavedScreen> saved(new (std::nothrow) SavedScreen{cells_, cursor_});
    return saved;
}

void Screen::restore_screen(std::unique_ptr<SavedScreen> saved) {
    if (!saved) return;
    cells_ = saved->cells;
    cursor_ = saved->cursor;
}

std::unique_ptr<SavedRect> Screen::save_rect(int column1, int row1, int column2, int row2) const {
    const int width = column2 - column1 + 1;
    const int height = row2 - row1 + 1;
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<SavedRect> saved(new (std::nothrow) SavedRect{
        column1, row1, column2, row2,
        std::unique_ptr<Cell[]>(new (std::nothrow) Cell[static_cast<std::size_t>(width * height)]),
        cursor_});
    // Either allocation can fail on its own, so both are checked before the copy.
    if (!saved || !saved->cells) return nullptr;
    // Reading through cell() lets the rectangle reach beyond the screen: such places are stored as
    // blanks, and the row-major index stays regular.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) saved->cells[r * width + c] = cell(column1 + c, row1 + r);
    return saved;
}

void Screen::restore_rect(std::unique_ptr<SavedRect> saved) {
    if (!saved) return;
    // The width must be computed as in save_rect, since it is the row stride of the copy: with
    // corner (10, 5) and width 10, cell (12, 6) lies at index 12.
    const int width = saved->column2 - saved->column1 + 1;
    for (int r = saved->row1; r <= saved->row2; ++r)
        for (int c = saved->column1; c <= saved->column2; ++c)
            if (inside(c, r))
                at(c, r) = saved->cells[(r - saved->row1) * width + (c - saved->column1)];
    cursor_ = saved->cursor;
}

std::unique_ptr<SavedRow> Screen::save_row(int row) {
    if (row < 1 || row > kScreenRows) return nullptr;
    std::unique_ptr<SavedRow> saved(new (std::nothrow) SavedRow{});
    // Relies on the grid holding a row's 80 cells side by side.
    if (saved) std::copy_n(&at(1, row), kScreenColumns, saved->cells.begin());
    // The row is blanked even when no copy could be made; only a row outside the screen is left
    // alone.
    clear_row(row);
    return saved;
}

// The target row may differ from the one saved. With a null copy the row stays as it is.
void Screen::restore_row(std::unique_ptr<SavedRow> saved, int row) {
    if (!saved || row < 1 || row > kScreenRows) return;
    std::copy(saved->cells.begin(), saved->cells.end(), &at(1, row));
}

// Numbers running below the screen are dropped by put_cell: four digit pairs from row 20 need rows
// 20 to 27, and the last pair is not drawn.
void Screen::put_row_numbers(const RowNumbers& numbers) {
    for_each_row_number(numbers, [this](const std::string& text, int column, int row) {
        put_text(text, attr::normal, column, row);
    });
}

}  // namespace e7700
