// SPDX-License-Identifier: MIT
// The edit buffer of the direct-entry and line editors: a zero-filled work area holding the
// text of one field, its cursor position and the operations both editors share.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "console/console.h"
#include "forms/screen_def.h"

namespace e7700::detail {

// How the text is put back into its target: ended by a zero (a cell of its own), or padded with
// blanks to the width and nothing after it (a part of a compound cell, whose next part follows
// at a fixed place and must not be overwritten).
enum class StoredText { terminated, in_place };

class EntryBuffer {
  public:
    static constexpr int kCapacity = 255;

    // `width` is narrowed to what the target cell can hold with its terminating zero.
    EntryBuffer(Console& console, std::span<char> target, int width, CharSet charset, int column,
                int row, StoredText stored = StoredText::terminated);

    int width() const { return width_; }
    int pos() const { return pos_; }
    int text_length() const;

    // Places the cursor at the editing position, shows it when asked, reads a key, hides it.
    KeyCode read(bool show_cursor);

    void step_left() { set_pos(pos_ - 1); }
    void step_right() { set_pos(pos_ + 1); }
    void home() { pos_ = 0; }
    // True when Right leaves the field: past the text, or past the field.
    bool right_leaves() const { return pos_ + 1 > text_length() || pos_ + 1 > width_ + 1; }

    // A typed key at the cursor: written when its character is in the set, else a beep.
    void type_char(KeyCode key);
    // The character before the cursor removed (Backspace); false at the start.
    bool backspace();
    void delete_at(int p);
    void delete_key();  // Del
    void insert_blank();
    void clear_field();
    // Typing at the cursor: type_char within the field, a beep beyond it.
    void typed(KeyCode key);
    // Writes the text into the target (blanks when empty) and redraws the field.
    void store();

  private:
    void draw();
    void set_pos(int p);

    Console& console_;
    std::span<char> target_;
    int width_;
    CharSet charset_;
    int column_, row_;
    StoredText stored_;
    int pos_ = 0;
    std::array<char, kCapacity + 1> buf_{};
};

// Handles the editing keys the two editors share (Right, Ins, Del, Ctrl+Home, typing).
// Returns true when the key was one of them and the edit goes on; false for Right past the
// text (the caller stores and leaves with KEY_RIGHT).
bool shared_edit_key(EntryBuffer& buffer, KeyCode key);

}  // namespace e7700::detail
