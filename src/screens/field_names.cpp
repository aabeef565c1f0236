// SPDX-License-Identifier: MIT
#include "screens/field_names.h"

#include <cstdio>

namespace e7700 {
namespace {

// Blanks as a sentence has them: one between words, none at the ends, none just inside
// brackets. The layouts pad their labels into columns ("(TRG Call )", "( 0 -  240 sec )").
std::string tidy(std::string_view text) {
    // A blank is written as soon as it is met and taken back if a closing bracket or the end
    // follows. Since out never ends in two blanks, removing one is enough: " A  B ) " becomes "A
    // B)".
    std::string out;
    for (char c : text) {
        if (c == ' ') {
            if (!out.empty() && out.back() != ' ' && out.back() != '(') out += ' ';
            continue;
        }
        if (c == ')' && !out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string number_text(NameNumber format, int n) {
    char text[16];
    switch (format) {
        case NameNumber::none:
            return {};
        case NameNumber::two_digits:
            std::snprintf(text, sizeof text, "%02d", n);
            return text;
        case NameNumber::port:
            // Two ports share a jack and both parts count from 1: 11 gives 11 / 2 + 1 = 6 and 11 %
            // 2 + 1 = 2, so "06-2".
            std::snprintf(text, sizeof text, "%02d-%d", n / 2 + 1, n % 2 + 1);
            return text;
        case NameNumber::plain:
        case NameNumber::joined:
            break;
    }
    return std::to_string(n);
}

}  // namespace

std::string ShownName::text() const {
    if (object.empty()) return setting;
    if (setting.empty()) return object;
    return object + ", " + setting;
}

std::string name_text(const NamePart& part, int page) {
    std::string text(part.text);
    if (part.format != NameNumber::none) {
        const bool joined = part.format == NameNumber::joined;
        if (!joined) text += ' ';
        // With number 1 and a step of 12, page 0 gives 1 and page 1 gives 13.
        text += number_text(part.format, part.number + page * part.page_step);
        if (!part.after.empty()) {
            if (!joined) text += ' ';
            text += part.after;
        }
    } else if (!part.after.empty()) {
        text += ' ';
        text += part.after;
    }
    // Tidying comes last, so a label padded at its end and the blank added after it merge into
    // one.
    return tidy(text);
}

ShownName field_name(std::span<const FieldName> names, int field, int page) {
    // The fallback goes into the setting with an empty object, so text() returns it alone. Index 5
    // in a table of five names gives "field 6"; a negative index also ends here.
    if (field < 0 || static_cast<std::size_t>(field) >= names.size())
        return {{}, "field " + std::to_string(field + 1)};
    const FieldName& n = names[static_cast<std::size_t>(field)];
    return {name_text(n.object, page), name_text(n.setting, page)};
}

}  // namespace e7700
