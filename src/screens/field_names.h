// SPDX-License-Identifier: MIT
// How a screen's fields are named outside the screen (e7700ctl's show and diff): by the object
// a field belongs to, as the screen numbers it ("CO line 7", "jack 05-1", "SUN", "Ex-Pager1"),
// and by its setting, as the column heading or the label beside it says ("DIAL", "Hold Recall
// Time"). Either part is left out where the screen has none: a setting of the whole system
// ("Mode") has no object.
//
// A screen names its fields as data: one FieldName per field of its page, in field order (a
// field that shows nothing, hidden or a placeholder, has an empty name). A number that grows
// with the page is written as the first page's number and a step per page, so that one table
// names every page. Texts may be quoted from the screen as its layout pads them: their blanks
// are tidied when written ("( 0 -  240 sec )" becomes "(0 - 240 sec)").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace e7700 {

// How a part writes its number after its text.
enum class NameNumber : std::uint8_t {
    none,        // the text alone: "Mode", "SUN"
    plain,       // after a blank: "CO line 7"
    joined,      // straight after the text: "SYS1", "LVL2"; so is `after`: "Name (F" 3 ")"
    two_digits,  // after a blank, two digits: "jack 05"
    port,        // after a blank, a port index (jack x 2 + port, from 0) as its jack label:
                 // 9 is "05-2"
};

struct NamePart {
    std::string_view text{};
    NameNumber format = NameNumber::none;
    int number = 0;            // on the first page (page 0)
    int page_step = 0;         // what each further page adds to it
    std::string_view after{};  // after the number, with a blank between unless joined

    constexpr bool empty() const { return text.empty() && format == NameNumber::none; }
};

struct FieldName {
    NamePart object{};
    NamePart setting{};

    constexpr bool empty() const { return object.empty() && setting.empty(); }
};

// A name as written for one page.
struct ShownName {
    std::string object;   // empty where the field belongs to no object
    std::string setting;  // empty where the screen shows no label for it

    // The parts there are, joined by ", ": "CO line 7, DIAL", "Mode".
    std::string text() const;
};

// The part as written on page `page`; its blanks tidied.
std::string name_text(const NamePart& part, int page);

// The name of field `field` on page `page` of a screen naming its fields with `names`; a field
// past the table's end is called "field N" (numbered from 1), so that nothing goes unnamed.
ShownName field_name(std::span<const FieldName> names, int field, int page);

// Constructors, so that a screen's names read as its layout.
namespace name {

constexpr NamePart label(std::string_view text) {
    return {text};
}
constexpr NamePart numbered(std::string_view text, int number,
                            NameNumber format = NameNumber::plain, int page_step = 0,
                            std::string_view after = {}) {
    return {text, format, number, page_step, after};
}
// A setting of the whole screen: "Mode", "Password".
constexpr FieldName setting(std::string_view label) {
    return {{}, {label}};
}
constexpr FieldName setting(NamePart setting) {
    return {{}, setting};
}
constexpr FieldName of(NamePart object, NamePart setting) {
    return {object, setting};
}
constexpr FieldName of(std::string_view object, std::string_view setting) {
    return {{object}, {setting}};
}

// A grid whose lines are numbered objects and whose columns have headings: field (line l,
// column c) is `first` numbered l more, with setting c.
template <std::size_t Lines, std::size_t Columns>
constexpr std::array<FieldName, Lines * Columns> numbered_lines(
    NamePart first, const std::array<NamePart, Columns>& columns) {
    std::array<FieldName, Lines * Columns> names{};
    for (std::size_t l = 0; l < Lines; ++l)
        for (std::size_t c = 0; c < Columns; ++c) {
            NamePart object = first;
            object.number += static_cast<int>(l);
            names[l * Columns + c] = {object, columns[c]};
        }
    return names;
}
template <std::size_t Lines, std::size_t Columns>
constexpr std::array<FieldName, Lines * Columns> numbered_lines(
    NamePart first, const std::array<std::string_view, Columns>& headings) {
    std::array<NamePart, Columns> columns{};
    for (std::size_t c = 0; c < Columns; ++c) columns[c] = label(headings[c]);
    return numbered_lines<Lines>(first, columns);
}

}  // namespace name
}  // namespace e7700
