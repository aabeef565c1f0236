// SPDX-License-Identifier: MIT
#include "sysdata/floating_numbers.h"

#include <algorithm>
#include <array>

#include "sysdata/ext_numbers.h"
#include "sysdata/text_routines.h"

namespace e7700 {
namespace {

using NumberText = std::array<char, kExtNumberWidth>;

// The array needs no initial value, since ext_number_to_text blanks all four characters first.
// That also makes the whole array comparable with ==.
NumberText shown_number(const SystemDataImage& image, std::uint16_t word) {
    NumberText t;
    ext_number_to_text(image, word, t);
    return t;
}

}  // namespace

// Delegates to floating_number_fault, so the cell is rewritten by this yes-or-no question too.
bool floating_number_accepted(const SystemDataImage& image, FloatingPosition position,
                              std::span<char> cell) {
    return floating_number_fault(image, position, cell).kind == FloatingFault::Kind::none;
}

// Tests run from form to duplicates and the first fault found is returned. The cell is rewritten
// before any test, so a refused number comes back squeezed as well.
FloatingFault floating_number_fault(const SystemDataImage& image, FloatingPosition position,
                                    std::span<char> cell) {
    using Kind = FloatingFault::Kind;
    // Works on a blank-filled copy, so a short cell or an early terminator still gives four
    // characters: "1 2" becomes "12" and two blanks.
    NumberText number;
    number.fill(' ');
    const std::span<char> text = cell.first(std::min(cell.size(), kExtNumberWidth));
    // A cell's text ends at its terminator; what stands after it is no part of the number.
    const std::string_view typed = until_nul(std::string_view(text.data(), text.size()));
    std::copy(typed.begin(), typed.end(), number.begin());
    squeeze_blanks(number, number.size());
    // Copies back no more than the cell holds. Characters that stood after an early terminator are
    // overwritten with blanks.
    std::copy_n(number.begin(), text.size(), text.begin());
    // A cell of exactly four characters has no place for a terminator and gets none.
    if (cell.size() > text.size()) cell[text.size()] = '\0';
    const std::string_view squeezed(number.data(), number.size());

    // Must precede the duplicate searches: it guarantees at least two characters, so the number
    // cannot equal the four blanks shown for an unassigned 0xFFFF word.
    switch (ext_number_fault(image, squeezed)) {
        case ExtNumberFault::too_short:
            return {Kind::too_short};
        case ExtNumberFault::no_block:
            return {Kind::no_block};
        case ExtNumberFault::none:
            break;
    }
    if (const auto port = find_port_by_ext_number(image, squeezed))
        return {Kind::station_number, *port};
    const ConstWordSpan floating = image.block_words(SystemDataImage::block(kFloatingNumberBlock));
    for (std::size_t i = 0; i < kFloatingDestinations.size(); ++i) {
        // The word in the image is still the old one here, so without this skip a screen could not
        // store an unchanged number again.
        if (i == static_cast<std::size_t>(position)) continue;
        if (shown_number(image, floating[i]) == number) return {Kind::floating_number, i};
    }
    return {};
}

std::string_view floating_device_name(std::size_t position) {
    // Names follow the order of FloatingPosition. The array takes its size from
    // kFloatingDestinations, and a position past the end gives an empty name.
    constexpr std::array<std::string_view, kFloatingDestinations.size()> names = {
        "Ex-Pager1", "Ex-Pager2", "Ex-Pager3", "Ex-Pager4", "OGM1", "OGM2", "MODEM"};
    return position < names.size() ? names[position] : std::string_view{};
}

}  // namespace e7700
