// SPDX-License-Identifier: MIT
// The 80x25 text screen: cells of a CP437 character and an attribute, the cursor, and the
// drawing primitives every screen is made of. Coordinates are 1-based, column first; cells
// outside the screen are never drawn.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "console/row_numbers.h"
#include "platform/terminal_backend.h"

namespace e7700 {

namespace attr {
inline constexpr std::uint8_t normal = 0x07;
inline constexpr std::uint8_t reverse = 0x70;
inline constexpr std::uint8_t bright = 0x0F;
inline constexpr std::uint8_t blink = 0x87;
inline constexpr std::uint8_t blink_bright = 0x8F;
}  // namespace attr

// Line-drawing sets: corners TL TR BL BR, vertical, horizontal, tees left top right bottom, cross.
struct BoxChars {
    std::uint8_t top_left, top_right, bottom_left, bottom_right, vertical, horizontal;
    std::uint8_t tee_left, tee_top, tee_right, tee_bottom, cross;
};
inline constexpr std::array<BoxChars, 4> box_styles = {{
    {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4, 0xC3, 0xC2, 0xB4, 0xC1, 0xC5},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD, 0xCC, 0xCB, 0xB9, 0xCA, 0xCE},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xB3, 0xCD, 0xC6, 0xD1, 0xB5, 0xCF, 0xD8},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xBA, 0xC4, 0xC7, 0xD2, 0xB6, 0xD0, 0xD7},
}};

// The eight 7-character labels of a function-key strip.
using KeyStrip = std::array<std::string_view, 8>;

struct SavedScreen {
    CellGrid cells;
    CursorState cursor;
};
struct SavedRect {
    int column1, row1, column2, row2;
    std::unique_ptr<Cell[]> cells;
    CursorState cursor;
};
struct SavedRow {
    std::array<Cell, kScreenColumns> cells;
};

inline constexpr int kVideoModeColour = 2;
inline constexpr int kVideoModeMonochrome = 7;

class Screen {
  public:
    const CellGrid& cells() const { return cells_; }
    const CursorState& cursor() const { return cursor_; }
    Cell cell(int column, int row) const;  // a blank for places outside the screen
    // The characters of one row as they stand (80 bytes, CP437).
    std::string_view row_chars(int row, std::array<char, kScreenColumns>& out) const;

    // Remembers the mode and returns the previous one; the terminal follows through Console.
    int set_video_mode(int mode);
    int video_mode() const { return video_mode_; }

    void set_cursor(int column, int row);
    void cursor_visible(bool on);
    void set_cursor_state(const CursorState& cursor) { cursor_ = cursor; }

    void clear_screen();
    void clear_row(int row);
    void fill_span(std::uint8_t attribute, int first_column, int row, int last_column);
    void set_attr_span(std::uint8_t attribute, int first_column, int row, int last_column);

    // Writes one cell; a line character over a line character of the same style becomes a cross.
    void put_cell(std::uint8_t ch, std::uint8_t attribute, int column, int row, int style = 0);
    // Writes text up to its end or its first NUL.
    void put_text(std::string_view text, std::uint8_t attribute, int column, int row);
    void put_text_n(std::string_view text, std::uint8_t attribute, int column, int row, int limit);
    void put_hex_byte(unsigned value, std::uint8_t attribute, int column, int row);

    void draw_box(std::uint8_t attribute, int column1, int row1, int column2, int row2,
                  int style = 0);
    void draw_vline(std::uint8_t attribute, int column, int first_row, int last_row, int style = 0);
    void draw_hline(std::uint8_t attribute, int first_column, int row, int last_column,
                    int style = 0);
    void draw_header();
    void draw_key_strip(const KeyStrip& strip);

    // Copies for dialogs; nothing when memory is short (the caller goes on without it).
    std::unique_ptr<SavedScreen> save_screen() const;
    void restore_screen(std::unique_ptr<SavedScreen> saved);
    std::unique_ptr<SavedRect> save_rect(int column1, int row1, int column2, int row2) const;
    void restore_rect(std::unique_ptr<SavedRect> saved);
    std::unique_ptr<SavedRow> save_row(int row);  // also blanks the row
    void restore_row(std::unique_ptr<SavedRow> saved, int row);

    // Running numbers beside rows, in the normal attribute.
    void put_row_numbers(const RowNumbers& numbers);

  private:
    static bool inside(int column, int row) {
        return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
    }
    Cell& at(int column, int row) { return cells_[(row - 1) * kScreenColumns + (column - 1)]; }

    CellGrid cells_{};
    CursorState cursor_{};
    int video_mode_ = 3;  // what a PC shows before the program sets its own mode
};

}  // namespace e7700
