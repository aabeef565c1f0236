// SPDX-License-Identifier: MIT
// Flexible Numbering: the feature words, and the check that no number hides another and that no
// extension block that numbers are built on is emptied.
#include "screens/system/flexible_numbering.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "forms/tables/flexible_numbering.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = flexible_numbering_layout;

constexpr std::size_t kFirstFeature = 0x0082;  // block 0x08, one word a feature
constexpr int kFields = layout::lines * layout::fields_per_line;
// A cell holds what the word holds (up to three digits), also where the field shows two, so
// that leading digits the screen cannot show survive a save of the page.
constexpr std::size_t kDigitsOfWord = 3;

ConstWordSpan feature_word(const SystemDataImage& image, int feature) {
    return image.words(kFirstFeature + 2 * static_cast<std::size_t>(feature - 1), 1);
}
WordSpan feature_word(SystemDataImage& image, int feature) {
    return image.words(kFirstFeature + 2 * static_cast<std::size_t>(feature - 1), 1);
}

// The digits of a cell with its blanks removed, as the check compares them and the store keeps
// them.
std::string digits_of(std::string_view cell) {
    std::string digits;
    for (char c : until_nul(cell))
        if (c != ' ') digits.push_back(c);
    return digits;
}

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int i = 0; i < kFields; ++i)
        if (const auto feature = flexible_numbering_feature(i))
            packed_field_to_text(feature_word(image, *feature), kDialDigits, kDigitsOfWord,
                                 cells[static_cast<std::size_t>(i)]);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    for (int i = 0; i < kFields; ++i)
        if (const auto feature = flexible_numbering_feature(i))
            text_to_packed_field(digits_of(cells.text(static_cast<std::size_t>(i))),
                                 feature_word(image, *feature), kDialDigits);
}

// Equal numbers, or one that begins with the whole of the other, cannot both be dialled.
bool hides(std::string_view a, std::string_view b) {
    return a.starts_with(b) || b.starts_with(a);
}

// Whether an extension number word of the ports (block 0x03) or of the floating numbers
// (block 0x04) is built on extension block `index` (0-15). A word without a number (0xFFFF)
// is built on none.
bool block_in_use(const SystemDataImage& image, std::size_t index) {
    for (int id : {kExtNumberBlock, kFloatingNumberBlock}) {
        const ConstWordSpan words = image.block_words(SystemDataImage::block(id));
        for (std::size_t i = 0; i < words.size(); ++i)
            if (words[i] != kNoNumber && get_bits(words[i], 0xF, 12) == index) return true;
    }
    return false;
}

// Cell by cell in grid order: a number that another later one hides or equals, or an emptied
// extension block that numbers are built on.
CheckResult check_page(const SystemDataImage& image, TextCells& cells, PageRef /*page*/) {
    std::array<std::string, kFields> digits;
    for (int i = 0; i < kFields; ++i)
        if (flexible_numbering_feature(i))
            digits[static_cast<std::size_t>(i)] =
                digits_of(cells.text(static_cast<std::size_t>(i)));
    for (int i = 0; i < kFields; ++i) {
        const auto feature = flexible_numbering_feature(i);
        if (!feature) continue;
        const std::string& mine = digits[static_cast<std::size_t>(i)];
        if (mine.empty()) {
            if (*feature <= layout::extension_blocks &&
                block_in_use(image, static_cast<std::size_t>(*feature - 1)))
                return refuse(i, Reason::ext_block_in_use);
            continue;
        }
        for (int later = i + 1; later < kFields; ++later) {
            const std::string& theirs = digits[static_cast<std::size_t>(later)];
            if (!theirs.empty() && hides(mine, theirs))
                return refuse(i, Reason::numbers_hide, theirs,
                              flexible_numbering_feature(later).value_or(0));
        }
    }
    return std::nullopt;
}

// Each feature by its number and the words in brackets of its label ("17(Oper Call)=>").
constexpr auto kFieldNames = [] {
    std::array<FieldName, flexible_numbering_shape.field_count()> names{};
    for (int i = 0; i < flexible_numbering_shape.field_count(); ++i) {
        const auto feature = flexible_numbering_feature(i);
        if (!feature) continue;
        const std::string_view label =
            flexible_numbering_labels[static_cast<std::size_t>(*feature - 1)];
        const std::string_view words = label.substr(2, label.find(')') - 1);
        names[static_cast<std::size_t>(i)] = name::of(
            name::numbered("feature", *feature, NameNumber::plain, 0, words), name::label("Dial"));
    }
    return names;
}();

}  // namespace

constexpr BlockId kLoadList[] = {0x03, 0x04, 0x08};
constexpr BlockId kSaveList[] = {0x08};

constexpr ScreenModule flexible_numbering_module = screen_module({
    .screen = flexible_numbering_screen,
    .shape = flexible_numbering_shape,
    .blocks = {.load = kLoadList, .save = kSaveList},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
