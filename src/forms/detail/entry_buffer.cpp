// SPDX-License-Identifier: MIT
#include "forms/detail/entry_buffer.h"

#include <algorithm>
#include <cstring>

#include "console/keyboard.h"

namespace e7700::detail {
namespace {

// The widest text a target holds with its terminating zero.
int room_for(std::span<char> target) {
    // One byte is kept back for the zero, so a 9-byte cell takes 8 characters. An empty span is
    // answered first, as its size less one would give -1.
    if (target.empty()) return 0;
    return std::min<int>(EntryBuffer::kCapacity, static_cast<int>(target.size()) - 1);
}

}  // namespace

EntryBuffer::EntryBuffer(Console& console, std::span<char> target, int width, CharSet charset,
                         int column, int row, StoredText stored)
    : console_(console),
      target_(target),
      width_(std::clamp(width, 0, room_for(target))),
      charset_(charset),
      column_(column),
      row_(row),
      stored_(stored) {
    // The text ends at the first zero or at width_. The cells of buf_ from width_ on are never
    // written and stay zero, so text_length() finds an end no greater than width_.
    for (int i = 0; i < width_ && target_[static_cast<std::size_t>(i)] != '\0'; ++i)
        buf_[static_cast<std::size_t>(i)] = target_[static_cast<std::size_t>(i)];
    draw();
}

int EntryBuffer::text_length() const {
    return static_cast<int>(std::find(buf_.begin(), buf_.end(), '\0') - buf_.begin());
}

// The position may equal width_, one past the last cell: there typing, Del and Ins only beep,
// while Backspace still works.
void EntryBuffer::set_pos(int p) {
    pos_ = std::clamp(p, 0, width_);
}

KeyCode EntryBuffer::read(bool show_cursor) {
    Screen& s = console_.screen;
    // The screen cursor is placed even when it stays hidden, because other code takes the row
    // being edited from it.
    s.set_cursor(column_ + pos_, row_);
    if (show_cursor) s.cursor_visible(true);
    const KeyCode key = read_key(console_);
    s.cursor_visible(false);
    return key;
}

void EntryBuffer::draw() {
    Screen& s = console_.screen;
    if (width_ > 0) s.fill_span(attr::normal, column_, row_, column_ + width_ - 1);
    s.put_text_n(std::string_view(buf_.data(), static_cast<std::size_t>(text_length())),
                 attr::normal, column_, row_, width_);
}

void EntryBuffer::type_char(KeyCode key) {
    const char c = static_cast<char>(key_char(key));
    // A zero from key_char means the key has no character, so it is refused before the set is
    // searched. An accepted character overwrites the cell under the cursor instead of pushing the
    // text right.
    if (c == '\0' || charset_.find(c) == CharSet::npos || pos_ >= width_) {
        beep(console_);
        return;
    }
    buf_[static_cast<std::size_t>(pos_)] = c;
    console_.screen.put_cell(static_cast<std::uint8_t>(c), attr::normal, column_ + pos_, row_);
    set_pos(pos_ + 1);
}

void EntryBuffer::typed(KeyCode key) {
    if (pos_ >= width_) {
        beep(console_);
        return;
    }
    type_char(key);
}

bool EntryBuffer::backspace() {
    if (pos_ <= 0) return false;
    // The deletion uses the old position, so it comes before the move. With "ABC" in a width of 3
    // and the cursor at 2, B goes, the buffer becomes "AC " and the cursor stands at 1.
    delete_at(pos_ - 1);
    set_pos(pos_ - 1);
    return true;
}

void EntryBuffer::delete_at(int p) {
    if (p < 0 || p >= width_) return;
    for (int i = p; i + 1 < width_; ++i)
        buf_[static_cast<std::size_t>(i)] = buf_[static_cast<std::size_t>(i + 1)];
    buf_[static_cast<std::size_t>(width_ - 1)] = ' ';
    draw();
}

void EntryBuffer::delete_key() {
    if (pos_ >= 0 && pos_ < width_)
        delete_at(pos_);
    else
        beep(console_);
}

void EntryBuffer::insert_blank() {
    // A blank pushed in at the end of the field would fall off it: refused like a full field.
    const char last = width_ > 0 ? buf_[static_cast<std::size_t>(width_ - 1)] : 'x';
    if ((last != ' ' && last != '\0') || pos_ >= width_) {
        beep(console_);
        return;
    }
    // The shift runs from the right end so that no character is overwritten before it is copied:
    // "12  " with the cursor at 1 becomes "1 2 ". The cursor stays on the new blank.
    for (int i = width_ - 1; i > pos_; --i)
        buf_[static_cast<std::size_t>(i)] = buf_[static_cast<std::size_t>(i - 1)];
    buf_[static_cast<std::size_t>(pos_)] = ' ';
    const std::string_view rest(buf_.data() + pos_, static_cast<std::size_t>(width_ - pos_));
    console_.screen.put_text_n(rest, attr::normal, column_ + pos_, row_, width_ - pos_);
}

void EntryBuffer::clear_field() {
    std::fill(buf_.begin(), buf_.end(), '\0');
    // Blanks count as text, so text_length() is now width_, not 0, and Right can walk across the
    // cleared field. The position is left to the caller.
    std::fill_n(buf_.begin(), width_, ' ');
    draw();
}

void EntryBuffer::store() {
    const int n = std::min(text_length(), width_);
    if (target_.empty()) return;
    // In place, "12" in a width of 4 is stored as "12  " and the byte after it is untouched, since
    // the next part of the cell begins there.
    if (stored_ == StoredText::in_place) {
        std::copy_n(buf_.begin(), n, target_.begin());
        std::fill(target_.begin() + n, target_.begin() + width_, ' ');
    } else if (n == 0) {
        // An empty text is stored as a full width of blanks, not as an empty string. The zero at
        // width_ fits because the constructor kept a byte for it.
        std::fill_n(target_.begin(), width_, ' ');
        target_[static_cast<std::size_t>(width_)] = '\0';
    } else {
        std::copy_n(buf_.begin(), n, target_.begin());
        target_[static_cast<std::size_t>(n)] = '\0';
    }
    Screen& s = console_.screen;
    if (width_ > 0) s.fill_span(attr::normal, column_, row_, column_ + width_ - 1);
    s.put_text_n(std::string_view(target_.data(), static_cast<std::size_t>(width_)), attr::normal,
                 column_, row_, width_);
}

bool shared_edit_key(EntryBuffer& buffer, KeyCode key) {
    switch (key) {
        case KEY_RIGHT:
            // Asked before the step, because set_pos() clamps and would hide that the cursor tried
            // to leave the field.
            if (buffer.right_leaves()) return false;
            buffer.step_right();
            return true;
        case KEY_DEL:
            buffer.delete_key();
            return true;
        case KEY_INS:
            buffer.insert_blank();
            return true;
        case KEY_CTRL_HOME:
            buffer.clear_field();
            buffer.home();
            return true;
        default:
            // Whatever is not listed above is taken as typing and beeps if it has no allowed
            // character, so callers must handle their own keys, such as Enter or Backspace, before
            // coming here.
            buffer.typed(key);
            return true;
    }
}

}  // namespace e7700::detail
