// SPDX-License-Identifier: MIT
// Absent Message: the texts of the nine messages, their "%" counts and the check of them.
#include "screens/system/absent_message.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "forms/tables/absent_message.h"
#include "screens/bound_steps.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = absent_message_layout;

constexpr int kMessageBlock = 0x07;  // record m: message m + 1
// The number of "%" places in bits 12-15 of the record's first word (bits 0-11 are not this
// screen's), then the 16 characters in exchanged pairs, blanks stored as blanks.
constexpr std::uint16_t kCountMask = 0xF;
constexpr unsigned kCountShift = 12;
// A station fills at most seven digits into a message.
constexpr long kMostPlaces = 7;

constexpr std::array<ColumnBinding, 1> kColumns = {
    bind::text(
        0, record_of_line(kMessageBlock, 1),
        swapped_text(layout::message_width, ZeroBytes::as_blanks, TrailingBlanks::as_blanks)),
};

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_page_rows(kColumns, image, cells, absent_message_shape, page);
}

long places(std::string_view text) {
    return std::count(text.begin(), text.end(), '%');
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_page_rows(kColumns, image, cells, absent_message_shape, page);
    const DataBlock& messages = SystemDataImage::block(kMessageBlock);
    for (int m = 0; m < layout::lines; ++m) {
        const WordSpan record = image.record_words(messages, static_cast<std::size_t>(m));
        const auto count = static_cast<std::uint16_t>(
            places(cells.text(static_cast<std::size_t>(m))) & kCountMask);
        record.set(0, set_bits(record[0], kCountMask, kCountShift, count));
    }
}

CheckResult check_page(const SystemDataImage& /*image*/, TextCells& cells, PageRef /*page*/) {
    for (int m = 0; m < layout::lines; ++m)
        if (places(cells.text(static_cast<std::size_t>(m))) > kMostPlaces)
            return refuse(m, Reason::message_places, kMostPlaces);
    return std::nullopt;
}

// The column's heading.
constexpr std::array<std::string_view, 1> kColumnHeadings = {"Message"};
constexpr auto kFieldNames =
    name::numbered_lines<layout::lines>(name::numbered("message", 1), kColumnHeadings);

}  // namespace

constexpr BlockId kBlocks[] = {0x07};

constexpr ScreenModule absent_message_module = screen_module({
    .screen = absent_message_screen,
    .shape = absent_message_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .fill_page = fill_page,
    .store_page = store_page,
    .check_page = check_page,
    .save_style = SaveStyle::immediate,
    .field_names = kFieldNames,
});

}  // namespace e7700
