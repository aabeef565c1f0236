// SPDX-License-Identifier: MIT
// A small builder for help pages: the text is written as a list of headings and text lines and
// laid out from row 3 downwards, headings at column 3 (column 1 of their row takes the item
// marker), text indented below them. A heading after the first line, and a line marked as a
// new paragraph, leave one blank row above them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "forms/help_book.h"

namespace e7700::help_text {

inline constexpr int kFirstRow = 3;
inline constexpr int kHeadingColumn = 3;
inline constexpr int kTextColumn = 5;

struct Source {
    HelpLineKind kind;
    int indent;      // columns right of the text column
    bool paragraph;  // one blank row above
    std::string_view text;
};

// An item heading.
constexpr Source H(std::string_view text) {
    return {HelpLineKind::heading, 0, true, text};
}
// A line of text, right under the line before.
constexpr Source T(std::string_view text, int indent = 0) {
    return {HelpLineKind::text, indent, false, text};
}
// A line of text that opens a paragraph.
constexpr Source P(std::string_view text, int indent = 0) {
    return {HelpLineKind::text, indent, true, text};
}

template <std::size_t N>
constexpr std::array<HelpLine, N> lay_out(const std::array<Source, N>& source) {
    std::array<HelpLine, N> lines{};
    int row = kFirstRow;
    for (std::size_t i = 0; i < N; ++i) {
        const Source& s = source[i];
        if (i > 0) row += s.paragraph ? 2 : 1;
        const int column =
            s.kind == HelpLineKind::heading ? kHeadingColumn : kTextColumn + s.indent;
        lines[i] = {s.kind, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                    s.text};
    }
    return lines;
}

// Lays out a page written as a braced list of lines.
template <typename... Lines>
constexpr auto page_lines(Lines... lines) {
    return lay_out(std::array<Source, sizeof...(Lines)>{lines...});
}

}  // namespace e7700::help_text
