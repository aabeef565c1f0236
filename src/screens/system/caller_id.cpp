// SPDX-License-Identifier: MIT
// Caller ID: an entry's code as a packed digit field and its name as a pair-swapped record,
// and COPY of one entry's code and name onto a range of entries.
#include "screens/system/caller_id.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "forms/tables/caller_id.h"
#include "screens/bound_steps.h"
#include "sysdata/codecs.h"

namespace e7700 {
namespace {

namespace layout = caller_id_layout;
using Column = CallerColumn;

constexpr int kCodeBlock = 0x24;  // record e - 1: the code of entry e
constexpr int kNameBlock = 0x25;  // record e - 1: its name

void name_to_cell(const TextValue& v, const TextCodec&, std::span<char> cell) {
    caller_name_to_text(v.words.bytes(), cell);
}
void name_from_cell(const TextStore& v, const TextCodec&, std::string_view text) {
    text_to_caller_name(text, v.words.bytes());
}
constexpr TextCodec kCallerName{kCallerNameBytes / 2, name_to_cell, name_from_cell};

constexpr std::array kColumns = {
    bind::text(static_cast<int>(Column::code), record_of_line(kCodeBlock),
               packed_digits(kCallerCodeWords, kDigitsOnly, kCallerCodeDigits)),
    bind::text(static_cast<int>(Column::name), record_of_line(kNameBlock), kCallerName),
};

void fill_page(const SystemDataImage& image, TextCells& cells, PageRef page) {
    fill_page_rows(kColumns, image, cells, caller_id_shape, page);
}

void store_page(SystemDataImage& image, TextCells& cells, PageRef page) {
    store_page_rows(kColumns, image, cells, caller_id_shape, page);
}

// Record e - 1 of a block copied over record t - 1.
void copy_record(SystemDataImage& image, int block_id, int from, int to) {
    const DataBlock& block = SystemDataImage::block(block_id);
    const ConstWordSpan source =
        std::as_const(image).record_words(block, static_cast<std::size_t>(from - 1));
    const WordSpan target = image.record_words(block, static_cast<std::size_t>(to - 1));
    for (std::size_t w = 0; w < source.size(); ++w) target.set(w, source[w]);
}

// The source entry (stored with the page just before) onto every entry of the range, itself
// included.
void copy_lines(SystemDataImage& image, TextCells& /*cells*/, const CopyRequest& copy) {
    const int last = std::min(copy.last, layout::entries);
    for (int entry = std::max(copy.first, 1); entry <= last; ++entry) {
        copy_record(image, kCodeBlock, copy.source, entry);
        copy_record(image, kNameBlock, copy.source, entry);
    }
}

constexpr std::array<PageNumbering, 1> kNumbering = {{
    {1, layout::lines, layout::lines, layout::number_column, layout::first_row,
     RowNumberFormat::three_wide},
}};

constexpr std::array<std::string_view, layout::fields_per_line> kColumnHeadings = {
    "Caller ID Code", "Caller ID Name"};
constexpr auto kFieldNames = name::numbered_lines<layout::lines>(
    name::numbered("entry", 1, NameNumber::plain, layout::lines), kColumnHeadings);

}  // namespace

constexpr BlockId kBlocks[] = {0x24, 0x25, 0x26};

constexpr ScreenModule caller_id_module = screen_module({
    .screen = caller_id_screen,
    .shape = caller_id_shape,
    .blocks = {.load = kBlocks, .save = kBlocks},
    .pages = layout::pages,
    .numbering = kNumbering,
    .fill_page = fill_page,
    .store_page = store_page,
    .copy = {.lines = copy_lines, .range = copy_range::entries, .mark = CopyMark::cursor_row},
    .save_style = SaveStyle::on_exit_announced,
    .field_names = kFieldNames,
});

}  // namespace e7700
