// SPDX-License-Identifier: MIT
// The text cells of a screen: cell i holds the text form of field i, zero-terminated, in
// `stride` bytes. Screen modules own the storage (TextCells) and hand the engine a view
// (ScreenTextBuffer); screens without cells pass an empty view.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "forms/screen_def.h"

namespace e7700 {

struct ScreenTextBuffer {
    char* first = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;  // cells in the buffer
};

// The i-th field of the screen; a field of type none for an index outside the list.
const FieldDef& field_def(const ScreenDef& screen, std::size_t i);

// Cell i of the buffer (stride bytes), or an empty span when the buffer has no cell i.
std::span<char> cell(const ScreenTextBuffer& buffer, std::size_t i);

// The text of a cell up to its terminating zero (or its end).
std::string_view cell_text(std::span<const char> cell);

// Copies text into a cell with a terminating zero, cut to fit.
void set_cell_text(std::span<char> cell, std::string_view text);

// The index of a selecting cell whose data holds no option's value: the cell shows blank, and
// its value is stored as it was unless an option is chosen.
inline constexpr int kNoOption = -1;

// The option index a cell starts with (its leading decimal digits; 0 without any), or
// kNoOption for a cell marked so.
int cell_index(std::span<const char> cell);
// Writes an option index as decimal digits and a terminating zero (kNoOption as its mark).
void set_cell_index(std::span<char> cell, int index);

// Storage for a screen's cells: one cell per field, all zero until the screen fills them.
class TextCells {
  public:
    TextCells(std::size_t count, std::size_t stride) : stride_(stride), bytes_(count * stride) {}
    // The screen's cells with their initial texts.
    explicit TextCells(const ScreenDef& screen);

    ScreenTextBuffer buffer() {
        return {bytes_.empty() ? nullptr : bytes_.data(), stride_,
                stride_ == 0 ? 0 : bytes_.size() / stride_};
    }
    std::span<char> operator[](std::size_t i) { return cell(buffer(), i); }
    std::string_view text(std::size_t i) { return cell_text((*this)[i]); }
    void set(std::size_t i, std::string_view text) { set_cell_text((*this)[i], text); }

    // True when a cell's text differs from the same cell of `other`, blanks at the end aside: an
    // editor stores a field left empty as blanks, and a text typed over with itself is no change.
    bool differ_from(const TextCells& other) const;

  private:
    std::size_t stride_;
    std::vector<char> bytes_;
};

}  // namespace e7700
