// SPDX-License-Identifier: MIT
#include "console/print_file.h"

#include <cstdio>
#include <memory>
#include <string>

#include "console/messages.h"

namespace e7700 {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens the print file for appending, creating it when it is missing.
File open_print_file(Console& console) {
    const std::string path = (console.work_dir / kPrintFileName).string();
    return File(std::fopen(path.c_str(), "ab"));
}

std::string row_line(const CellGrid& cells, int row) {
    std::string line;
    for (int c = 0; c < kScreenColumns; ++c) {
        const std::uint8_t ch = cells[row * kScreenColumns + c].ch;
        if (ch == 0) break;
        line.push_back(static_cast<char>(ch));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    line += "\r\n";
    return line;
}

bool close_ok(File file) {
    return std::fclose(file.release()) == 0;
}

}  // namespace

bool print_screen_rows(Console& console, int first_row, int last_row) {
    Screen& s = console.screen;
    const CursorState cursor = s.cursor();
    s.cursor_visible(false);
    auto copy = s.save_screen();
    if (!copy) {
        s.set_cursor_state(cursor);
        return false;
    }
    File file = open_print_file(console);
    if (!file) {
        show_error(console, ErrorCode::save_error);
        s.set_cursor_state(cursor);
        return false;
    }
    show_op_message(console, op_message::saving_screen);
    console.present();
    bool ok = true;
    for (int row = std::max(first_row, 0); ok && row <= std::min(last_row, kScreenRows - 1);
         ++row) {
        const std::string line = row_line(copy->cells, row);
        ok = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
    }
    ok = close_ok(std::move(file)) && ok;
    s.restore_screen(std::move(copy));
    s.set_cursor_state(cursor);
    return ok;
}

bool append_print_text(Console& console, std::string_view text) {
    Screen& s = console.screen;
    const CursorState cursor = s.cursor();
    s.cursor_visible(false);
    File file = open_print_file(console);
    bool ok = false;
    if (!file) {
        show_error(console, ErrorCode::save_error);
    } else {
        ok = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
        ok = close_ok(std::move(file)) && ok;
    }
    s.set_cursor_state(cursor);
    return ok;
}

}  // namespace e7700
