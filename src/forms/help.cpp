// SPDX-License-Identifier: MIT
// The help viewer: draws one page of the book at a time, marks the item asked for and pages
// through the whole book until F8.
#include "forms/help.h"

#include <array>

#include "console/keyboard.h"
#include "console/screen.h"
#include "forms/help_book.h"
#include "forms/key_sets.h"
#include "platform/key_codes.h"

namespace e7700 {
namespace {

// Shows the help book over a running form and puts the form back afterwards. The page asked for is
// looked up once; from then on the loop only moves an index through the book, wrapping at both
// ends, and redraws. draw_page compares each page with the original request, so the marker comes
// back whenever the user returns to that page. The overload with a FormState wraps the viewer and
// swaps the current key set around it.
constexpr std::uint8_t kItemMarker = 0x10;
constexpr int kMarkerColumn = 1;
constexpr int kTitleRow = 1;
constexpr int kLastPageRow = 24;

enum class HelpMove { previous, next, leave, none };

HelpMove move_for(KeyCode key) {
    switch (key) {
        case KEY_F5:
        case KEY_PGUP:
            return HelpMove::previous;
        case KEY_F6:
        case KEY_PGDN:
            return HelpMove::next;
        case KEY_F8:
            return HelpMove::leave;
        default:
            return HelpMove::none;
    }
}

// The row of the heading of `item` on `page`, or 0 when the page does not describe it.
int marker_row(const HelpPage& page, int item) {
    if (!page.holds(item)) return 0;
    // Counts down over the headings, so they must stand in item order. With first_item 10, item 12
    // gives 2: two headings are passed over and the row of the third is returned.
    int heading = item - page.first_item;
    for (const HelpLine& line : page.lines) {
        if (line.kind != HelpLineKind::heading) continue;
        if (heading-- == 0) return line.row;
    }
    return 0;
}

void draw_page(Screen& screen, const HelpPage& page, int help_page, int help_item) {
    screen.put_text(help_title(page.id), attr::reverse, 1, kTitleRow);
    for (const HelpLine& line : page.lines)
        screen.put_text(line.text, attr::normal, line.column, line.row);
    if (page.id != help_page) return;
    // Row 0 can stand for "no marker" because screen rows start at 1.
    if (const int row = marker_row(page, help_item); row != 0)
        screen.put_cell(kItemMarker, attr::normal, kMarkerColumn, row);
}

// Used between pages instead of clear_screen, because the key strip is drawn only once, before the
// loop.
void clear_page(Screen& screen) {
    for (int row = 1; row <= kLastPageRow; ++row) screen.clear_row(row);
}

}  // namespace

int find_help_page(int help_page, int help_item) {
    const auto book = help_book();
    for (std::size_t k = 0; k < book.size(); ++k)
        if (book[k].id == help_page && book[k].holds(help_item)) return static_cast<int>(k);
    return 0;
}

void show_help(Console& console, int help_page, int help_item) {
    if (help_item == 0) {
        if (help_page == 0) beep(console);
        return;
    }
    Screen& screen = console.screen;
    // Saved before anything is drawn, so a failure leaves the form on the display untouched.
    auto saved = screen.save_screen();
    if (!saved) {
        beep(console);
        return;
    }
    screen.clear_screen();
    screen.cursor_visible(false);
    screen.draw_key_strip(key_sets[key_set_id::help_viewer].strip);

    const auto book = help_book();
    const int pages = static_cast<int>(book.size());
    // The result is used as an index without a check, so the book needs at least one page; 0 is
    // also the answer when nothing matches.
    int k = find_help_page(help_page, help_item);
    draw_page(screen, book[static_cast<std::size_t>(k)], help_page, help_item);
    for (;;) {
        const HelpMove move = move_for(read_key(console));
        if (move == HelpMove::leave) break;
        if (move == HelpMove::none) continue;
        // Adding pages before taking 1 away keeps the remainder from going negative: with 30
        // pages, going back from 0 gives 29 % 30, the last page.
        k = move == HelpMove::next ? (k + 1) % pages : (k + pages - 1) % pages;
        clear_page(screen);
        draw_page(screen, book[static_cast<std::size_t>(k)], help_page, help_item);
    }
    screen.restore_screen(std::move(saved));
}

void show_help(Console& console, FormState& state, int help_page, int help_item) {
    // Restored on every way out, a lost link included.
    struct KeySetGuard {
        FormState& state;
        std::uint8_t saved;
        ~KeySetGuard() { state.current_key_set = saved; }
    } guard{state, state.current_key_set};
    // The guard already holds the form's own key set at this point. With item 0 no viewer opens,
    // so the set stays as it is.
    if (help_item != 0) state.current_key_set = key_set_id::help_viewer;
    show_help(console, help_page, help_item);
}

}  // namespace e7700
