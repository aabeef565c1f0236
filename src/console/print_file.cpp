// SPDX-License-Identifier: MIT
#include "console/print_file.h"

#include <string>

#include "console/messages.h"
#include "platform/open_with_mode.h"

namespace e7700 {
namespace {

// Opens the print file for appending, creating it when it is missing: its owner's alone, as
// a screen image of Miscellaneous holds the system password.
FileHandle open_print_file(Console& console) {
    // Adds screen rows or ready text to the end of the print file in the console's work directory.
    // Both public functions hide the cursor, open the file, write, close it and put the cursor
    // back, so the file is open only within one call. They return false when opening, writing or
    // closing fails, but only a failed opening shows an error.
    const auto path = console.work_dir / kPrintFileName;
    FileHandle file = open_with_mode(path, "AB");
    return file.is_open() ? std::move(file) : open_with_mode(path, "CB", NewFile::owner_only);
}

std::string row_line(const CellGrid& cells, int row) {
    std::string line;
    for (int c = 0; c < kScreenColumns; ++c) {
        const std::uint8_t ch = cells[row * kScreenColumns + c].ch;
        // A zero cell ends the line, whatever stands to its right.
        if (ch == 0) break;
        line.push_back(static_cast<char>(ch));
    }
    // On a blank row nothing is found and npos + 1 is 0, so the whole line goes and only the line
    // end is written.
    line.erase(line.find_last_not_of(' ') + 1);
    line += "\r\n";
    return line;
}

}  // namespace

bool print_screen_rows(Console& console, int first_row, int last_row) {
    Screen& s = console.screen;
    const CursorState cursor = s.cursor();
    s.cursor_visible(false);
    // Taken before the saving message is drawn, so the file gets the message row as it was.
    auto copy = s.save_screen();
    if (!copy) {
        s.set_cursor_state(cursor);
        return false;
    }
    FileHandle file = open_print_file(console);
    if (!file.is_open()) {
        show_error(console, ErrorCode::save_error);
        s.set_cursor_state(cursor);
        return false;
    }
    show_op_message(console, op_message::saving_screen);
    // Writing the file is not a console wait, so the message has to be sent to the terminal here.
    console.present();
    bool ok = true;
    for (int row = std::max(first_row, 0); ok && row <= std::min(last_row, kScreenRows - 1);
         ++row) {
        ok = file.write(row_line(copy->cells, row));
    }
    // Close comes first in the expression so that it runs even after a failed write.
    ok = file.close() && ok;
    s.restore_screen(std::move(copy));
    s.set_cursor_state(cursor);
    return ok;
}

bool append_print_text(Console& console, std::string_view text) {
    Screen& s = console.screen;
    const CursorState cursor = s.cursor();
    s.cursor_visible(false);
    FileHandle file = open_print_file(console);
    bool ok = false;
    if (!file.is_open()) {
        show_error(console, ErrorCode::save_error);
    } else {
        ok = file.write(text);
        ok = file.close() && ok;
    }
    s.set_cursor_state(cursor);
    return ok;
}

}  // namespace e7700
