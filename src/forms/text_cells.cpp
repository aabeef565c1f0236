// SPDX-License-Identifier: MIT
#include "forms/text_cells.h"

#include <algorithm>
#include <cstdio>

namespace e7700 {
namespace {

// A named object at namespace scope, since field_def returns a reference and a temporary would
// dangle.
constexpr FieldDef kNoField{};
// The text of a cell with no option; never an option index.
constexpr std::string_view kNoOptionMark = "-";

}  // namespace

const FieldDef& field_def(const ScreenDef& screen, std::size_t i) {
    return i < screen.fields.size() ? screen.fields[i] : kNoField;
}

std::span<char> cell(const ScreenTextBuffer& buffer, std::size_t i) {
    if (buffer.first == nullptr || i >= buffer.count) return {};
    return {buffer.first + i * buffer.stride, buffer.stride};
}

std::string_view cell_text(std::span<const char> cell) {
    const auto end = std::find(cell.begin(), cell.end(), '\0');
    return {cell.data(), static_cast<std::size_t>(end - cell.begin())};
}

void set_cell_text(std::span<char> cell, std::string_view text) {
    if (cell.empty()) return;
    // The last byte is kept for the zero: a 4-byte cell given "1200" keeps "120".
    const std::size_t n = std::min(text.size(), cell.size() - 1);
    std::copy_n(text.begin(), n, cell.begin());
    cell[n] = '\0';
}

int cell_index(std::span<const char> cell) {
    if (cell_text(cell) == kNoOptionMark) return kNoOption;
    int value = 0;
    for (char c : cell) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Stopping past 255 keeps a long run of digits from overflowing the int. The result is not
        // clamped: "2560" stops at 256 and returns it, so a caller indexing options must check the
        // range.
        if (value > 255) break;
    }
    return value;
}

void set_cell_index(std::span<char> cell, int index) {
    if (index == kNoOption) {
        set_cell_text(cell, kNoOptionMark);
        return;
    }
    char digits[4] = {};
    // The clamp limits the number to three digits, which fit the four bytes with their zero. A
    // negative index other than kNoOption is written as 0.
    const int n = std::snprintf(digits, sizeof digits, "%d", std::clamp(index, 0, 255));
    set_cell_text(cell, std::string_view(digits, static_cast<std::size_t>(n)));
}

bool TextCells::differ_from(const TextCells& other) const {
    // Buffers of different layout count as different, which also keeps the loop below inside both
    // of them.
    if (stride_ != other.stride_ || bytes_.size() != other.bytes_.size()) return true;
    // A zero stride would never advance the loop's offset.
    if (stride_ == 0) return false;
    const auto text_at = [this](const std::vector<char>& bytes, std::size_t offset) {
        std::string_view text = cell_text(std::span(bytes).subspan(offset, stride_));
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return text;
    };
    for (std::size_t offset = 0; offset < bytes_.size(); offset += stride_)
        if (text_at(bytes_, offset) != text_at(other.bytes_, offset)) return true;
    return false;
}

TextCells::TextCells(const ScreenDef& screen)
    : TextCells(screen.fields.size(), screen.cell_stride) {
    // Fields past the end of initial_cells keep their zero bytes, and an initial text past the
    // last field is dropped, as its cell is an empty span.
    for (std::size_t i = 0; i < screen.initial_cells.size(); ++i) set(i, screen.initial_cells[i]);
}

}  // namespace e7700
