// SPDX-License-Identifier: MIT
// Writes characters into a fixed cell and never past it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace e7700::detail {

class CellWriter {
  public:
    explicit CellWriter(std::span<char> cell) : cell_(cell) {}

    void put(char c) {
        if (pos_ < cell_.size()) cell_[pos_] = c;
        ++pos_;
    }
    void put(std::string_view text) {
        for (char c : text) put(c);
    }
    // One decimal digit, or '?' for a value that has no single digit.
    void put_digit(unsigned value) { put(value <= 9 ? static_cast<char>('0' + value) : '?'); }
    // Two decimal digits ("%02d" of a value 0-99).
    void put_two_digits(unsigned value) {
        if (value > 99) {
            put("??");
            return;
        }
        put_digit(value / 10);
        put_digit(value % 10);
    }
    // Blanks up to position n.
    void pad_to(std::size_t n) {
        while (pos_ < n) put(' ');
    }
    // A terminating zero after the text, when the cell has room for it.
    void terminate() {
        if (pos_ < cell_.size()) cell_[pos_] = '\0';
    }
    // Blanks up to the last position of the cell, then the terminating zero there.
    void pad_cell_and_terminate() {
        if (cell_.empty()) return;
        pad_to(cell_.size() - 1);
        cell_[cell_.size() - 1] = '\0';
    }
    std::size_t position() const { return pos_; }

  private:
    std::span<char> cell_;
    std::size_t pos_ = 0;
};

}  // namespace e7700::detail
