// SPDX-License-Identifier: MIT
#include "sysdata/floating_numbers.h"

#include <algorithm>
#include <array>

#include "sysdata/ext_numbers.h"
#include "sysdata/text_routines.h"

namespace e7700 {
namespace {

using NumberText = std::array<char, kExtNumberWidth>;

NumberText shown_number(const SystemDataImage& image, std::uint16_t word) {
    NumberText t;
    ext_number_to_text(image, word, t);
    return t;
}

}  // namespace

bool floating_number_accepted(const SystemDataImage& image, FloatingPosition position,
                              std::span<char> cell) {
    NumberText number;
    number.fill(' ');
    const std::span<char> text = cell.first(std::min(cell.size(), kExtNumberWidth));
    // A cell's text ends at its terminator; what stands after it is no part of the number.
    const std::string_view typed = until_nul(std::string_view(text.data(), text.size()));
    std::copy(typed.begin(), typed.end(), number.begin());
    squeeze_blanks(number, number.size());
    std::copy_n(number.begin(), text.size(), text.begin());
    if (cell.size() > text.size()) cell[text.size()] = '\0';
    const std::string_view squeezed(number.data(), number.size());

    if (!ext_number_is_valid(image, squeezed)) return false;
    if (find_port_by_ext_number(image, squeezed)) return false;
    const ConstWordSpan floating = image.block_words(SystemDataImage::block(kFloatingNumberBlock));
    for (std::size_t i = 0; i < kFloatingDestinations.size(); ++i) {
        if (i == static_cast<std::size_t>(position)) continue;
        if (shown_number(image, floating[i]) == number) return false;
    }
    return true;
}

}  // namespace e7700
