// SPDX-License-Identifier: MIT
// The selector: Space and Backspace step through a field's options.
#include <algorithm>
#include <string>

#include "console/keyboard.h"
#include "forms/draw_screen.h"
#include "forms/field_editors.h"
#include "forms/help.h"

namespace e7700 {
namespace {

// An index that names none of the options (kNoOption, or a stored value past them) stands for
// data the options cannot show: the field shows blank and keeps the index until Space or
// Backspace chooses an option, so that passing through the field changes nothing.
class Selector {
  public:
    Selector(Console& console, const FieldDef& field, int index)
        : s_(console.screen),
          field_(field),
          count_(std::min<int>(field.width, static_cast<int>(field.options.size()))),
          index_(index) {}

    int count() const { return count_; }
    int index() const { return index_; }

    void show(std::uint8_t attribute) {
        if (none()) {
            show_blank(attribute);
            return;
        }
        const Place at = option_place(field_, index_);
        s_.put_text(field_.options[static_cast<std::size_t>(index_)], attribute, at.column, at.row);
        s_.set_cursor(at.column, at.row);
    }
    // The options of a stepped field stay visible side by side; a field without step shows
    // one option at a time in the same place.
    void unhighlight() {
        if (none()) {
            show_blank(attr::normal);
            return;
        }
        if (field_.stepped()) {
            show(attr::normal);
            return;
        }
        if (field_.option_stride > 1)
            s_.put_text(std::string(field_.option_stride - 1u, ' '), attr::normal,
                        field_.option_column, field_.option_row);
    }
    void step(int delta) {
        unhighlight();
        if (none())
            index_ = delta > 0 ? 0 : count_ - 1;
        else
            index_ = (index_ + delta + count_) % count_;
        show(attr::reverse);
    }

  private:
    bool none() const { return index_ < 0 || index_ >= count_; }

    // The place of the first option, blank (a field of one option at a time) or as it is.
    void show_blank(std::uint8_t attribute) {
        const Place at = option_place(field_, 0);
        if (!field_.stepped() && field_.option_stride > 1)
            s_.put_text(std::string(field_.option_stride - 1u, ' '), attribute, at.column, at.row);
        s_.set_cursor(at.column, at.row);
    }

    Screen& s_;
    const FieldDef& field_;
    int count_;
    int index_;
};

// After these keys a field without step is blanked before its option is redrawn; after those of
// returns_as_is it is only redrawn.
bool returns_unhighlighted(KeyCode key) {
    switch (key) {
        case KEY_ENTER:
        case KEY_TAB:
        case KEY_SHIFT_TAB:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_LEFT:
        case KEY_RIGHT:
            return true;
        default:
            return false;
    }
}

bool returns_as_is(KeyCode key) {
    switch (key) {
        case KEY_F1:
        case KEY_F2:
        case KEY_F3:
        case KEY_F5:
        case KEY_F6:
        case KEY_F7:
        case KEY_F8:
        case KEY_PGUP:
        case KEY_PGDN:
        case KEY_ALT_F7:
            return true;
        default:
            return false;
    }
}

}  // namespace

KeyCode edit_selector(Console& console, FormState& state, const FieldDef& field, int& index) {
    Screen& s = console.screen;
    if (!field.stepped()) {
        s.clear_row(24);
        s.put_text(field.prompt, attr::normal, 1, 24);
    }
    Selector selector(console, field, index);
    s.cursor_visible(false);
    if (selector.count() == 0) return read_key(console);  // a field without options
    selector.show(attr::reverse);
    for (;;) {
        const KeyCode key = read_key(console);
        if (key == KEY_SPACE || key == KEY_BS) {
            selector.step(key == KEY_SPACE ? 1 : -1);
            continue;
        }
        if (returns_unhighlighted(key) || returns_as_is(key)) {
            if (returns_unhighlighted(key)) selector.unhighlight();
            selector.show(attr::normal);
            s.clear_row(24);
            index = selector.index();
            return key;
        }
        if (key == KEY_F4)
            show_help(console, state, field.help_page, field.help_item);
        else
            beep(console);
    }
}

}  // namespace e7700
