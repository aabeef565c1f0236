// SPDX-License-Identifier: MIT
// Helpers for the steps of a screen module: the cells of one row of a page by named column,
// and a copy of some cells that is put back when it goes out of scope (for steps that borrow
// cells as a buffer).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "forms/text_cells.h"

namespace e7700 {

// The cells of row `row` of a page of `fields_per_line` fields; Column is the screen's enum of
// its columns, numbered from 0 in cursor order.
template <typename Column>
class RowCells {
  public:
    RowCells(TextCells& cells, int row, int fields_per_line)
        : cells_(cells), first_(static_cast<std::size_t>(row * fields_per_line)) {}

    std::span<char> operator[](Column c) const {
        return cells_[first_ + static_cast<std::size_t>(c)];
    }
    std::string_view text(Column c) const { return cell_text((*this)[c]); }
    int index(Column c) const { return cell_index((*this)[c]); }
    void set_text(Column c, std::string_view text) const { set_cell_text((*this)[c], text); }
    void set_index(Column c, int index) const { set_cell_index((*this)[c], index); }

  private:
    TextCells& cells_;
    std::size_t first_;
};

// Cells [first, first + count) as they are now, written back on destruction.
class KeptCells {
  public:
    KeptCells(TextCells& cells, std::size_t first, std::size_t count)
        : cells_(cells), first_(first), count_(count) {
        for (std::size_t i = 0; i < count_; ++i) {
            const auto c = cells_[first_ + i];
            saved_.insert(saved_.end(), c.begin(), c.end());
        }
    }
    ~KeptCells() {
        std::size_t at = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const auto c = cells_[first_ + i];
            for (char& ch : c) ch = saved_[at++];
        }
    }
    KeptCells(const KeptCells&) = delete;
    KeptCells& operator=(const KeptCells&) = delete;

  private:
    TextCells& cells_;
    std::size_t first_;
    std::size_t count_;
    std::vector<char> saved_;
};

}  // namespace e7700
