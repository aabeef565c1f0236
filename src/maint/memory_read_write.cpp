// SPDX-License-Identifier: MIT
#include "maint/memory_read_write.h"

#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "console/keyboard.h"
#include "console/messages.h"
#include "forms/dialogs.h"
#include "forms/draw_screen.h"
#include "forms/tables/engineering.h"
#include "link/data_ops.h"

namespace e7700 {
namespace {

constexpr int kRows = 16, kWordsPerRow = 8, kNibbles = 4;
constexpr int kHalfWords = 64;  // one request: 8 rows
constexpr std::uint32_t kPageBytes = 256, kHalfBytes = 128;
constexpr int kFirstRow = 7, kAddressColumn = 17, kDataColumn = 26, kWordStep = 5;
constexpr int kUnitColumn = 12, kUnitRow = 3;
constexpr int kReadKey = 3, kWriteKey = 4;

// The address stays even: the dialog refuses odd ones and paging moves by 256. The words are the
// local copy that typing changes and F4 sends.
struct Page {
    std::uint32_t address = 0;
    int unit = 0;
    std::array<std::uint16_t, kRows * kWordsPerRow> words{};
};

// Where the nibble cursor stands.
struct Cursor {
    int row = 0, word = 0, nibble = 0;

    int index() const { return row * kWordsPerRow + word; }
    // Word 2, nibble 3 stands at column 26 + 5 * 2 + 3 = 39.
    int column() const { return kDataColumn + kWordStep * word + nibble; }
    int screen_row() const { return kFirstRow + row; }
    // Carries from nibble to word to row; after the last digit of row 15 it returns to the first
    // digit of row 0.
    void forward() {
        if (++nibble < kNibbles) return;
        nibble = 0;
        if (++word < kWordsPerRow) return;
        word = 0;
        row = (row + 1) % kRows;
    }
    void backward() {
        if (--nibble >= 0) return;
        nibble = kNibbles - 1;
        if (--word >= 0) return;
        word = kWordsPerRow - 1;
        // Adding kRows - 1 steps back one row without a negative remainder: row 0 becomes 15.
        row = (row + kRows - 1) % kRows;
    }
};

// What comes next on the screen.
enum class Step { ask_first, ask_from_page, read, edit, leave };

// The address dialog. On the first entry Esc asks again; opened from the page it goes back.
Step ask_address(EngineeringContext& cx, Page& page, Step asking) {
    // Working copies: refused input stays in them for the next attempt, while the remembered texts
    // change only when an address is accepted.
    std::string system = cx.state.rw_system_text, address = cx.state.rw_address_text;
    for (;;) {
        const int result = ask_system_and_address(cx.console, cx.forms, system, address);
        if (result == kDialogCancelled) return Step::leave;
        if (result == kDialogEscaped) {
            // Goes straight to editing without a reading, so the page's words, unsent digits and
            // cursor position are kept.
            if (asking == Step::ask_from_page) return Step::edit;
            continue;
        }
        const auto value = parse_address(address);
        const bool system_ok = system == "1" || system == "2";
        if (!system_ok || !value || *value % 2 != 0) {
            show_error(cx.console, ErrorCode::illegal_address);
            continue;
        }
        cx.state.rw_system_text = system;
        cx.state.rw_address_text = address;
        page.address = *value;
        page.unit = system[0] - '1';
        return Step::read;
    }
}

std::uint32_t half_address(const Page& page, int half) {
    return page.address + kHalfBytes * static_cast<std::uint32_t>(half);
}

// Both halves into the page, or nothing changed; words past the 24-bit space read as 0.
bool read_page(EngineeringContext& cx, Page& page) {
    cx.console.screen.clear_row(24);
    highlight_key_label(cx.console, kReadKey, true);
    // The page is replaced only after both halves have succeeded. The zeros remain for words that
    // were not asked for or that a short reply left out.
    std::array<std::uint16_t, kRows * kWordsPerRow> words{};
    bool ok = true;
    for (int half = 0; ok && half < 2; ++half) {
        const std::uint32_t address = half_address(page, half);
        const std::uint8_t count = words_in_space(address, kHalfWords);
        // The second half can lie wholly outside: a page at FFFF80 has 64 words up to the top, and
        // its second half would start at 1000000.
        if (count == 0) continue;
        ok = read_memory(cx.link, address, count, page.unit) == TransactResult::accepted;
        if (!ok) break;
        const auto reply = reply_words(cx.link);
        for (std::size_t i = 0; i < count && i < reply.size(); ++i)
            words[static_cast<std::size_t>(half * kHalfWords) + i] = reply[i];
    }
    highlight_key_label(cx.console, kReadKey, false);
    if (!ok) {
        show_error(cx.console, ErrorCode::communication_error);
        return false;
    }
    page.words = words;
    return true;
}

// Sends the whole page, not just the digits typed, so unchanged words are written back with the
// values last read. The halves are separate requests: if the second fails, the first has already
// been accepted.
void write_page(EngineeringContext& cx, const Page& page) {
    highlight_key_label(cx.console, kWriteKey, true);
    for (int half = 0; half < 2; ++half) {
        const std::uint32_t address = half_address(page, half);
        const std::uint8_t count = words_in_space(address, kHalfWords);
        if (count == 0) continue;
        const auto words =
            std::span(page.words).subspan(static_cast<std::size_t>(half * kHalfWords), count);
        if (write_memory(cx.link, address, words, page.unit) != TransactResult::accepted) {
            show_error(cx.console, ErrorCode::communication_error);
            break;
        }
    }
    highlight_key_label(cx.console, kWriteKey, false);
}

std::uint32_t word_address(const Page& page, int index) {
    // Two bytes a word: index 9 of a page at 001000 is at 001012.
    return page.address + 2 * static_cast<std::uint32_t>(index);
}

void show_page(Console& console, const Page& page) {
    Screen& s = console.screen;
    s.put_text(unit_name(page.unit), attr::normal, kUnitColumn, kUnitRow);
    char text[16];
    for (int r = 0; r < kRows; ++r) {
        const int row = kFirstRow + r;
        s.clear_row(row);
        const std::uint32_t row_address = word_address(page, r * kWordsPerRow);
        // Goes on rather than stopping, so that rows past the top are still cleared of an earlier
        // page's text.
        if (row_address > kMemoryTop) continue;
        std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(row_address));
        s.put_text(text, attr::normal, kAddressColumn, row);
        for (int j = 0; j < kWordsPerRow; ++j) {
            const int index = r * kWordsPerRow + j;
            // A row can end partway, because a page may start at any even address: one beginning
            // at FFFFFA shows three words.
            if (word_address(page, index) > kMemoryTop) break;
            std::snprintf(text, sizeof text, "%04X", page.words[static_cast<std::size_t>(index)]);
            s.put_text(text, attr::normal, kDataColumn + kWordStep * j, row);
        }
    }
}

int hex_digit(KeyCode key) {
    const char c = static_cast<char>(key_char(key));
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Puts a typed digit into the nibble under the cursor; a word past the 24-bit space takes none.
bool type_digit(Console& console, Page& page, const Cursor& at, int digit) {
    // The caller beeps on false and leaves the cursor where it is.
    if (word_address(page, at.index()) > kMemoryTop) return false;
    auto& word = page.words[static_cast<std::size_t>(at.index())];
    // Nibble 0 is the leftmost digit, with a shift of 12. Typing A at nibble 1 of 1234 shifts by
    // 8, clears the 2 and gives 1A34.
    const int shift = 4 * (kNibbles - 1 - at.nibble);
    word = static_cast<std::uint16_t>((word & ~(0xF << shift)) | (digit << shift));
    const char shown = "0123456789ABCDEF"[digit];
    console.screen.put_cell(static_cast<std::uint8_t>(shown), attr::normal, at.column(),
                            at.screen_row());
    return true;
}

// The nibble cursor, shown reverse while a key is awaited.
KeyCode key_at(Console& console, const Cursor& at) {
    Screen& s = console.screen;
    s.cursor_visible(false);
    s.set_attr_span(attr::reverse, at.column(), at.screen_row(), at.column());
    const KeyCode key = read_key(console);
    // Restored before the key is acted on, since the cursor may then move and its old cell would
    // stay reversed.
    s.set_attr_span(attr::normal, at.column(), at.screen_row(), at.column());
    return key;
}

// Edits the page shown until a key asks for another step.
Step edit_page(EngineeringContext& cx, Page& page, Cursor& at) {
    for (;;) {
        const KeyCode key = key_at(cx.console, at);
        // Digits are taken before the switch, so only keys that are not hexadecimal digits reach
        // it.
        if (const int digit = hex_digit(key); digit >= 0) {
            if (type_digit(cx.console, page, at, digit))
                at.forward();
            else
                beep(cx.console);
            continue;
        }
        switch (key) {
            case KEY_RIGHT:
            case KEY_TAB:
            case KEY_ENTER:
                at.forward();
                break;
            case KEY_LEFT:
            case KEY_SHIFT_TAB:
                at.backward();
                break;
            case KEY_UP:
                // Wraps from row 0 to row 15 and keeps the word and nibble.
                at.row = (at.row + kRows - 1) % kRows;
                break;
            case KEY_DOWN:
                at.row = (at.row + 1) % kRows;
                break;
            case KEY_F1:
                return Step::ask_from_page;
            case KEY_F3:
                return Step::read;
            case KEY_F4:
                // Editing goes on with the local words; the page is not read back after the write.
                write_page(cx, page);
                break;
            case KEY_F5:
            case KEY_PGUP:
                // A page below 000100 stays where it is and is simply read again.
                if (page.address >= kPageBytes) page.address -= kPageBytes;
                return Step::read;
            case KEY_F6:
            case KEY_PGDN:
                // Moves only if the next page's first byte exists: FFFE80 goes on to FFFF80, while
                // FFFF00 stays and is read again.
                if (page.address + kPageBytes <= kMemoryTop) page.address += kPageBytes;
                return Step::read;
            case KEY_F8:
                return Step::leave;
            default:
                break;
        }
    }
}

}  // namespace

void memory_read_write(EngineeringContext& cx) {
    draw_screen(cx.console, cx.forms, memory_read_write_screen, ScreenTextBuffer{});
    Page page;
    Cursor at;
    for (Step step = Step::ask_first; step != Step::leave;) {
        switch (step) {
            case Step::ask_first:
            case Step::ask_from_page:
                step = ask_address(cx, page, step);
                break;
            case Step::read:
                if (read_page(cx, page)) {
                    show_page(cx.console, page);
                    // Each successful reading puts the cursor back on the first digit, also after
                    // paging.
                    at = Cursor{};
                    step = Step::edit;
                } else {
                    // The page may already have its new address but still hold the old words, so
                    // editing must not resume. Asking as on the first entry keeps Esc from
                    // returning to it.
                    step = Step::ask_first;
                }
                break;
            case Step::edit:
                step = edit_page(cx, page, at);
                break;
            case Step::leave:
                break;
        }
    }
    // The nibble cursor hides the screen's own cursor, so it is shown again on the way out.
    cx.console.screen.cursor_visible(true);
}

}  // namespace e7700
