// SPDX-License-Identifier: MIT
// Small constructors of field definitions and screens, so that a screen table reads as its
// layout: where a field stands, what it holds and which help item explains it.
#pragma once

#include <cstdint>

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/tables/charsets.h"

namespace e7700::field {

struct Help {
    int page;
    int item;
};

constexpr std::uint8_t u8(int v) {
    return static_cast<std::uint8_t>(v);
}

// "[text]" of `width` characters typed from `charset`.
constexpr FieldDef bracketed(int column, int row, int width, CharSet charset,
                             std::string_view prompt_text, Help help) {
    FieldDef f{};
    f.type = FieldType::bracketed_entry;
    f.entry_column = u8(column);
    f.entry_row = u8(row);
    f.width = u8(width);
    f.charset = charset;
    f.prompt = prompt_text;
    f.help_page = u8(help.page);
    f.help_item = u8(help.item);
    return f;
}

// One of `options` (of equal length), chosen with the space bar.
constexpr FieldDef selecting(int column, int row, OptionList options, Help help) {
    FieldDef f{};
    f.type = FieldType::selecting;
    f.option_column = u8(column);
    f.option_row = u8(row);
    f.width = u8(options.size());
    f.option_stride = u8(options[0].size() + 1);
    f.options = options;
    f.prompt = prompt::select;
    f.help_page = u8(help.page);
    f.help_item = u8(help.item);
    return f;
}

// A time of day with its enable choice: `options` are the disabled and the enabled form.
constexpr FieldDef time_of_day(int column, int row, OptionList options, Help help) {
    FieldDef f = selecting(column, row, options, help);
    f.type = FieldType::time_of_day;
    return f;
}

// "text" of `width` characters typed from `charset`, without brackets (the layout's own
// texts frame it).
constexpr FieldDef plain(int column, int row, int width, CharSet charset,
                         std::string_view prompt_text, Help help) {
    FieldDef f = bracketed(column, row, width, charset, prompt_text, help);
    f.type = FieldType::plain_entry;
    return f;
}

// A field of one of the other option-bearing types (an option with a jack, an hour, a
// selection dashed by the configuration), placed and stepped as `selecting`.
constexpr FieldDef with_options(FieldType type, int column, int row, OptionList options,
                                Help help) {
    FieldDef f = selecting(column, row, options, help);
    f.type = type;
    return f;
}

// A cell that is never shown nor entered (the cursor passes over it).
constexpr FieldDef placeholder() {
    FieldDef f{};
    f.type = FieldType::placeholder;
    return f;
}

// A programming screen with the strip of its key set; `initial` are the cell texts before any
// data is loaded (none for screens that fill every cell before they are shown).
constexpr ScreenDef screen(int number, std::span<const ScreenItem> items,
                           std::span<const FieldDef> fields, std::uint8_t key_set, int stride,
                           std::span<const std::string_view> initial = {}) {
    return {u8(number),
            items,
            fields,
            key_set,
            key_sets[key_set].strip,
            static_cast<std::uint16_t>(stride),
            initial};
}

// A programming screen built from its shape (number, key set, stride), whose fields must fill
// the shape's grid exactly: a table that does not stops the build here.
constexpr ScreenDef screen(const ScreenShape& shape, std::span<const ScreenItem> items,
                           std::span<const FieldDef> fields,
                           std::span<const std::string_view> initial = {}) {
    if (fields.size() != static_cast<std::size_t>(shape.field_count()))
        throw "the fields do not fill the grid of the screen's shape";
    return screen(shape.number, items, fields, shape.key_set, shape.cell_stride, initial);
}

}  // namespace e7700::field
