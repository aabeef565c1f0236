// SPDX-License-Identifier: MIT
#include "forms/typed_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "forms/compound_editors.h"
#include "forms/detail/cell_parts.h"
#include "forms/detail/field_kinds.h"
#include "forms/draw_screen.h"
#include "forms/tables/charsets.h"
#include "forms/text_cells.h"

namespace e7700 {
namespace {

constexpr std::size_t kEditCapacity = 255;  // what the edit buffer holds
constexpr std::size_t kMaxSlots = 3;
constexpr std::size_t kAmPmWidth = 2;

// The widest text a target holds with its terminating zero, as the edit buffer narrows it.
std::size_t room_for(std::span<const char> target) {
    return target.empty() ? 0 : std::min(kEditCapacity, target.size() - 1);
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool is_bracket(char c) {
    return c == '[' || c == ']';
}

// A typed text of a part: no longer than it takes, each character of its set (blanks
// anywhere: Ins and Del put them there).
Typing characters_fit(std::string_view text, std::size_t width, CharSet charset) {
    if (text.size() > width) return {TypingFault::too_long, 0, width};
    for (const char c : text)
        if (c != ' ' && charset.find(c) == CharSet::npos) return {TypingFault::character, c, 0};
    return {};
}

// The text padded with blanks to `width`, then a zero when `terminated` (a cell of its own),
// or nothing after it (a part of a compound cell, whose next part follows in place).
void put_padded(std::span<char> target, std::string_view text, std::size_t width, bool terminated) {
    for (std::size_t i = 0; i < width && i < target.size(); ++i)
        target[i] = i < text.size() ? text[i] : ' ';
    if (terminated && width < target.size()) target[width] = '\0';
}

// Types 1 and 4: the field cleared (Ctrl+Home) and the text typed.
Typing type_entry(const FieldDef& field, std::span<char> cell, std::string_view text) {
    if (field.type == FieldType::bracketed_entry && text.size() >= 2 && text.front() == '[' &&
        text.back() == ']')
        text = text.substr(1, text.size() - 2);
    const std::size_t width = std::min<std::size_t>(field.width, room_for(cell));
    const Typing fits = characters_fit(text, width, field.charset);
    if (fits.typed()) put_padded(cell, text, width, true);
    return fits;
}

std::size_t option_count(const FieldDef& field) {
    return std::min<std::size_t>(field.width, field.options.size());
}

// Types 2, 13, 14: the option stepped to with the space bar. A field whose data holds no
// option shows blank, and a blank typed there leaves it so, as the selector does.
Typing type_option(const FieldDef& field, std::span<char> cell, std::string_view text) {
    const int shown = cell_index(cell);
    if (trimmed(text).empty() &&
        (shown < 0 || static_cast<std::size_t>(shown) >= option_count(field)))
        return {};
    for (std::size_t i = 0; i < option_count(field); ++i) {
        if (!same_letters(trimmed(field.options[i]), text)) continue;
        set_cell_index(cell, static_cast<int>(i));
        return {};
    }
    return {TypingFault::no_such_value};
}

// A typed part of a compound cell: its place in the cell and on screen, and what it takes.
struct Slot {
    std::size_t position;
    std::size_t width;
    int offset;
    CharSet charset;
    bool am_pm = false;

    std::size_t shown_width() const { return am_pm ? kAmPmWidth : width; }
    // What typing may put in the cell's part: the sub-field narrowed to the cell.
    std::size_t width_in(std::span<const char> cell) const {
        return position < cell.size() ? std::min(width, room_for(cell.subspan(position))) : 0;
    }
};

// One form a compound field shows: a choice (the option, or the key kind) and its parts.
struct Form {
    int choice;
    std::string_view text;
    std::array<Slot, kMaxSlots> slots{};
    std::size_t slot_count = 0;

    std::span<const Slot> parts() const { return std::span(slots).first(slot_count); }
    void add(const Slot& slot) {
        if (slot_count < kMaxSlots) slots[slot_count++] = slot;
    }
};

bool is_flexible_key(FieldType type) {
    return type == FieldType::flexible_key || type == FieldType::flexible_key_restricted ||
           type == FieldType::flexible_key_more_restricted;
}

bool is_option_number(FieldType type) {
    return type == FieldType::option_number || type == FieldType::option_number_per_unit ||
           type == FieldType::option_jack;
}

std::string_view option_text(const FieldDef& field, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= field.options.size()) return {};
    return field.options[static_cast<std::size_t>(index)];
}

// The kind the editor starts from: the cell's, or 0 for a cell that holds none.
int key_kind_of(std::span<const char> cell) {
    const int kind = detail::two_digit_number(cell);
    return kind >= 0 && kind <= detail::kLastKeyKind ? kind : 0;
}

// The kinds the space bar reaches from the cell's kind, in kind order.
std::vector<int> reachable_kinds(FieldType type, std::span<const char> cell) {
    std::array<bool, detail::kLastKeyKind + 1> reached{};
    // From a cell without a kind the space bar reaches the first kind the field allows.
    int kind =
        cell_text(cell).empty() ? next_key_kind(detail::kLastKeyKind, type) : key_kind_of(cell);
    for (std::size_t steps = 0; steps < reached.size() && !reached[static_cast<std::size_t>(kind)];
         ++steps) {
        reached[static_cast<std::size_t>(kind)] = true;
        kind = next_key_kind(kind, type);
    }
    std::vector<int> kinds;
    for (std::size_t k = 0; k < reached.size(); ++k)
        if (reached[k]) kinds.push_back(static_cast<int>(k));
    return kinds;
}

std::vector<Form> forms_of(const FieldDef& field, std::span<const char> cell) {
    std::vector<Form> forms;
    if (is_flexible_key(field.type)) {
        for (const int kind : reachable_kinds(field.type, cell)) {
            Form form{kind, option_text(field, kind)};
            for (const detail::KeyPart& p : detail::key_parts(kind))
                form.add({p.position, p.width, p.offset, p.charset});
            forms.push_back(form);
        }
        return forms;
    }
    Form off{0, option_text(field, 0)};
    Form on{1, option_text(field, 1)};
    if (is_option_number(field.type)) {
        const detail::NumberPart part = detail::number_part(field.type);
        on.add({detail::kNumberPosition, part.width, part.offset, charset::digits});
    } else {
        for (const detail::TimePart& p : detail::time_parts(field.type))
            on.add({p.position, p.am_pm ? 1 : std::size_t{2}, p.offset, charset::digits, p.am_pm});
    }
    return {off, on};
}

// A form as it shows, in order: texts (their blanks left out: they only lay the form out) and
// the parts between them.
struct Token {
    std::string text;
    int slot = -1;
};

std::vector<Token> tokens_of(const Form& form) {
    std::size_t length = form.text.size();
    for (const Slot& s : form.parts())
        length = std::max(length, static_cast<std::size_t>(s.offset) + s.shown_width());
    std::vector<int> owner(length, -1);
    for (std::size_t k = 0; k < form.slot_count; ++k) {
        const Slot& s = form.slots[k];
        for (std::size_t i = 0; i < s.shown_width(); ++i)
            owner[static_cast<std::size_t>(s.offset) + i] = static_cast<int>(k);
    }
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < length;) {
        if (owner[at] >= 0) {
            tokens.push_back({{}, owner[at]});
            at += form.slots[static_cast<std::size_t>(owner[at])].shown_width();
            continue;
        }
        const char c = at < form.text.size() ? form.text[at] : ' ';
        ++at;
        if (c == ' ') continue;
        if (tokens.empty() || tokens.back().slot >= 0) tokens.push_back({});
        tokens.back().text += c;
    }
    return tokens;
}

using SlotTexts = std::array<std::string, kMaxSlots>;

// Reads a form from a text: its texts in any letter case, blanks between anything, brackets
// left out where `lenient`. The parts' texts, or nothing when the text is not this form;
// `why` gets the fault of a part that the form's own text framed but that could not be typed.
class FormReader {
  public:
    FormReader(const Form& form, std::span<const char> cell, std::string_view text, bool lenient)
        : form_(form), cell_(cell), text_(text), lenient_(lenient) {}

    std::optional<SlotTexts> read(Typing& why) {
        const std::vector<Token> tokens = tokens_of(form_);
        SlotTexts parts;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].slot < 0) {
                if (!read_text(tokens[i].text)) return std::nullopt;
                continue;
            }
            const Slot& slot = form_.slots[static_cast<std::size_t>(tokens[i].slot)];
            const auto part = read_part(slot, i + 1 < tokens.size() ? &tokens[i + 1] : nullptr);
            if (!part) return std::nullopt;
            const Typing fits = slot.am_pm
                                    ? am_pm_fits(*part)
                                    : characters_fit(*part, slot.width_in(cell_), slot.charset);
            if (!fits.typed()) {
                // Told only where the form's own text framed the part, and first come.
                if (matched_text_ && fits.fault != TypingFault::no_such_value &&
                    why.fault == TypingFault::no_such_value)
                    why = fits;
                return std::nullopt;
            }
            parts[static_cast<std::size_t>(tokens[i].slot)] = std::string(*part);
        }
        skip_blanks();
        if (at_ != text_.size()) return std::nullopt;
        return parts;
    }

  private:
    static Typing am_pm_fits(std::string_view part) {
        return same_letters(part, "AM") || same_letters(part, "PM")
                   ? Typing{}
                   : Typing{TypingFault::no_such_value};
    }

    void skip_blanks() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }

    bool read_text(std::string_view expected) {
        for (const char c : expected) {
            skip_blanks();
            if (at_ < text_.size() && lower(text_[at_]) == lower(c)) {
                ++at_;
                matched_text_ = true;
                continue;
            }
            if (!(lenient_ && is_bracket(c))) return false;
        }
        return true;
    }

    // A part ends where the text after it begins (inside brackets its blanks are its own), at
    // a blank before another part, or at the end; without its closing bracket, after the
    // characters it takes.
    std::optional<std::string_view> read_part(const Slot& slot, const Token* next) {
        if (next == nullptr) {
            const std::string_view rest = trimmed(text_.substr(at_));
            at_ = text_.size();
            return rest;
        }
        if (next->slot >= 0) {
            skip_blanks();
            const std::size_t end = std::min(text_.find(' ', at_), text_.size());
            return take(end);
        }
        const char delimiter = next->text.front();
        std::size_t end = at_;
        while (end < text_.size() && lower(text_[end]) != lower(delimiter)) ++end;
        if (end < text_.size()) {
            const std::string_view part = take(end);
            return is_bracket(delimiter) ? part : trimmed(part);
        }
        if (!(lenient_ && is_bracket(delimiter))) return std::nullopt;
        skip_blanks();
        end = at_;
        while (end < text_.size() && slot.charset.find(text_[end]) != CharSet::npos) ++end;
        return take(end);
    }

    std::string_view take(std::size_t end) {
        const std::string_view part = text_.substr(at_, end - at_);
        at_ = end;
        return part;
    }

    const Form& form_;
    std::span<const char> cell_;
    std::string_view text_;
    bool lenient_;
    std::size_t at_ = 0;
    bool matched_text_ = false;  // a character of the form's own text was found
};

// The form chosen and its parts typed, as the compound editors leave the cell: the choice (or
// kind) in front, each part in its place padded with blanks, AM/PM switched to the one asked.
void enter_form(const FieldDef& field, std::span<char> cell, const Form& form,
                const SlotTexts& parts) {
    if (is_flexible_key(field.type)) {
        if (form.choice != key_kind_of(cell)) detail::rewrite_key_cell(cell, form.choice);
        detail::set_cell_char(cell, 0, static_cast<char>('0' + form.choice / 10));
        detail::set_cell_char(cell, 1, static_cast<char>('0' + form.choice % 10));
    } else {
        // An empty cell (a word of no form the field shows) gets its parts' places first, as
        // the editor gives them when an option is chosen there.
        if (cell_text(cell).empty())
            set_cell_text(cell, "0/" + std::string(detail::number_part(field.type).width, ' '));
        detail::set_cell_char(cell, 0, static_cast<char>('0' + form.choice));
    }
    for (std::size_t k = 0; k < form.slot_count; ++k) {
        const Slot& slot = form.slots[k];
        if (slot.am_pm) {
            const bool pm = same_letters(parts[k], "PM");
            const bool shows_pm = detail::cell_char(cell, slot.position) == '1';
            if (pm != shows_pm) detail::set_cell_char(cell, slot.position, pm ? '1' : '0');
            continue;
        }
        if (slot.position >= cell.size()) continue;
        put_padded(cell.subspan(slot.position), parts[k], slot.width_in(cell), false);
    }
}

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Types 5, 6-8, 9, 10, 11, 15: the first form the text shows (brackets as shown, then without
// them); an option with a number also takes the number alone.
Typing type_compound(const FieldDef& field, std::span<char> cell, std::string_view text) {
    // A key of a kind no screen knows, or a destination or jack word of no form the field
    // shows, shows blank; a blank typed there leaves it so.
    if ((is_flexible_key(field.type) || is_option_number(field.type)) && cell_text(cell).empty() &&
        trimmed(text).empty())
        return {};
    const std::vector<Form> forms = forms_of(field, cell);
    Typing why{TypingFault::no_such_value};
    for (const bool lenient : {false, true}) {
        for (const Form& form : forms) {
            if (const auto parts = FormReader(form, cell, text, lenient).read(why)) {
                enter_form(field, cell, form, *parts);
                return {};
            }
        }
    }
    if (is_option_number(field.type) && all_digits(text)) {
        const Form& on = forms[1];
        const Typing fits = characters_fit(text, on.slots[0].width_in(cell), charset::digits);
        if (!fits.typed()) return fits;
        enter_form(field, cell, on, {std::string(text)});
        return {};
    }
    return why;
}

// A form as an example of what to type: its parts as "n" for digits, "x" for other
// characters, AM for AM/PM.
std::string form_example(const Form& form) {
    std::string shown(form.text);
    for (const Slot& s : form.parts()) {
        const auto end = static_cast<std::size_t>(s.offset) + s.shown_width();
        if (shown.size() < end) shown.resize(end, ' ');
        const std::string part =
            s.am_pm ? std::string("AM")
                    : std::string(s.width, s.charset == charset::digits ? 'n' : 'x');
        shown.replace(static_cast<std::size_t>(s.offset), part.size(), part);
    }
    return std::string(trimmed(shown));
}

std::string choices_text(const FieldDef& field, std::span<const char> cell) {
    std::string out;
    const auto add = [&out](std::string_view choice) {
        out += (out.empty() ? "" : ", ") + std::string(choice);
    };
    if (field.type == FieldType::bracketed_entry || field.type == FieldType::plain_entry) return {};
    if (field.type == FieldType::selecting ||
        field.type == FieldType::selecting_unless_slave_only ||
        field.type == FieldType::selecting_unless_master_only) {
        for (std::size_t i = 0; i < option_count(field); ++i) add(trimmed(field.options[i]));
        return out;
    }
    for (const Form& form : forms_of(field, cell)) add(form_example(form));
    return out;
}

}  // namespace

Typing type_text(const FieldDef& field, std::span<char> cell, std::string_view text,
                 UnitRules units) {
    if (field_dashed(field, units)) return {TypingFault::not_entered};
    switch (field.type) {
        case FieldType::bracketed_entry:
        case FieldType::plain_entry:
            return type_entry(field, cell, text);
        case FieldType::selecting:
        case FieldType::selecting_unless_slave_only:
        case FieldType::selecting_unless_master_only:
            return type_option(field, cell, text);
        case FieldType::option_number:
        case FieldType::option_number_per_unit:
        case FieldType::option_jack:
        case FieldType::time_of_day:
        case FieldType::hour:
        case FieldType::flexible_key:
        case FieldType::flexible_key_restricted:
        case FieldType::flexible_key_more_restricted:
            return type_compound(field, cell, text);
        default:
            return {TypingFault::not_entered};
    }
}

std::string typing_fault_text(const FieldDef& field, std::span<const char> cell,
                              const Typing& typing) {
    switch (typing.fault) {
        case TypingFault::none:
            return {};
        case TypingFault::not_entered:
            return field.type == FieldType::option_number_per_unit ||
                           field.type == FieldType::selecting_unless_master_only ||
                           field.type == FieldType::selecting_unless_slave_only
                       ? "shows dashes: it is not entered while the data covers no such unit"
                       : "takes no value";
        case TypingFault::too_long:
            return "takes at most " + std::to_string(typing.width) +
                   (typing.width == 1 ? " character" : " characters");
        case TypingFault::character:
            return "does not take \"" + std::string(1, typing.character) + "\"";
        case TypingFault::no_such_value:
            return "is one of: " + choices_text(field, cell);
    }
    return {};
}

}  // namespace e7700
