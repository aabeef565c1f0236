// SPDX-License-Identifier: MIT
// The help book as data: the titles by help page id and the pages in their paging order.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace e7700 {

enum class HelpLineKind : std::uint8_t { text = 0, heading = 1 };

// One line of a help page at a fixed place. Headings stand in the order of the page's items:
// the first heading belongs to the page's first item, and so on.
struct HelpLine {
    HelpLineKind kind;
    std::uint8_t column;
    std::uint8_t row;
    std::string_view text;
};

// A page of the book. Pages with the item range 0-0 continue the page before them and are
// reached only by paging.
struct HelpPage {
    std::uint8_t id;
    std::uint8_t first_item;
    std::uint8_t last_item;
    std::span<const HelpLine> lines;

    constexpr bool continuation() const { return first_item == 0 && last_item == 0; }
    constexpr bool holds(int item) const {
        return !continuation() && item >= first_item && item <= last_item;
    }
};

inline constexpr int kHelpTitleCount = 62;
inline constexpr std::size_t kHelpTitleLength = 34;

// Every page of the book, in paging order.
std::span<const HelpPage> help_book();
// The title of a help page id; empty for an id without one.
std::string_view help_title(int id);

}  // namespace e7700
