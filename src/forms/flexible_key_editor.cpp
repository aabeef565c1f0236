// SPDX-License-Identifier: MIT
// The flexible-key editor (types 6, 7, 8): the key kind chosen with Space and Backspace,
// then the kind's sub-fields. A cell without a kind (a key of a kind the screens do not know)
// shows blank and stays so until Space or Backspace chooses a kind.
#include <string>

#include "console/keyboard.h"
#include "forms/compound_editors.h"
#include "forms/detail/cell_parts.h"
#include "forms/detail/compound.h"
#include "forms/detail/field_kinds.h"
#include "forms/field_editors.h"
#include "forms/help.h"
#include "forms/tables/charsets.h"
#include "forms/text_cells.h"

namespace e7700 {
namespace {

// Edits a flexible key in a loop over one compound cell. Each pass draws the key, gets a key press
// either on the whole option or from the line editor on one part, and lets act decide whether to
// go on. kind_ and sub_ hold the chosen kind and the part being edited, while the cell holds the
// text of the parts; the kind's digits are written to the cell when the loop ends. next_key_kind
// and previous_key_kind step round the kinds and skip those a restricted field type leaves out.
constexpr int kKindCount = detail::kLastKeyKind + 1;
// Lies outside the valid kinds. edit_step and has_two_parts still pass it to key_parts, which must
// accept it.
constexpr int kNoKind = -1;

// A kind without parts has nothing to type, so the option itself carries the highlight.
bool shown_reversed(int kind) {
    return detail::key_parts(kind).empty();
}
bool has_two_parts(int kind) {
    return detail::key_parts(kind).size() == 2;
}

class FlexibleKeyEditor {
  public:
    FlexibleKeyEditor(Console& console, FormState& state, const FieldDef& field,
                      std::span<char> cell, FieldType type)
        : console_(console), state_(state), field_(field), cell_(cell), type_(type) {
        const int kind = detail::two_digit_number(cell);
        // Only an empty cell counts as having no kind. A cell with text whose number is out of
        // range opens as kind 0.
        if (cell_text(cell).empty())
            kind_ = kNoKind;
        else
            kind_ = kind >= 0 && kind < kKindCount ? kind : 0;
    }

    KeyCode run() {
        KeyCode key = KEY_NONE;
        for (;;) {
            draw();
            key = edit_step();
            // Puts the whole option area back to normal after each key, so that no highlight of
            // this pass is left when act moves to another part or kind.
            detail::option_attr(console_, field_, 0, area_last(), attr::normal);
            if (!act(key)) break;
        }
        // Kind 9 is written as "09". Without the test, kNoKind would put "0/" into a cell that has
        // to stay empty, since -1 / 10 is 0 and -1 % 10 is -1.
        if (kind_ != kNoKind) {
            detail::set_cell_char(cell_, 0, static_cast<char>('0' + kind_ / 10));
            detail::set_cell_char(cell_, 1, static_cast<char>('0' + kind_ % 10));
        }
        detail::finish(console_, field_, area_last());
        return key;
    }

  private:
    int x() const { return field_.option_column; }
    int y() const { return field_.option_row; }
    int area_last() const { return detail::option_area_last(field_, 1); }

    void draw() {
        Screen& s = console_.screen;
        if (kind_ == kNoKind) {
            // area_last is an offset counted from 0, hence one blank more: a last offset of 9
            // needs 10 blanks.
            s.put_text(std::string(static_cast<std::size_t>(area_last() + 1), ' '), attr::reverse,
                       x(), y());
            return;
        }
        const std::string_view option = detail::option_of(field_, kind_);
        if (shown_reversed(kind_)) {
            s.put_text(option, attr::reverse, x(), y());
            return;
        }
        s.put_text(option, attr::normal, x(), y());
        // The parts go on top of the option text, so they have to be drawn after it.
        for (const detail::KeyPart& part : detail::key_parts(kind_))
            s.put_text(detail::cell_part(cell_, part.position, part.width), attr::normal,
                       x() + part.offset, y());
    }

    KeyCode edit_step() {
        const auto parts = detail::key_parts(kind_);
        if (parts.empty()) {
            detail::prompt_row(console_, prompt::select);
            return detail::read_key_on_option(console_, field_);
        }
        detail::prompt_row(console_, prompt::numeric);
        // The remainder keeps the index within the parts of this kind.
        const detail::KeyPart& part = parts[static_cast<std::size_t>(sub_) % parts.size()];
        // A negative label_first marks a part without a label to highlight.
        if (part.label_first >= 0)
            detail::option_attr(console_, field_, part.label_first, part.label_last, attr::reverse);
        // A cell too short for this part gives an empty target, because subspan with an offset
        // beyond the end is undefined.
        std::span<char> target =
            part.position < cell_.size() ? cell_.subspan(part.position) : std::span<char>{};
        return edit_line(console_, state_, target, static_cast<int>(part.width), part.charset,
                         x() + part.offset, y(), LineMode::sub_field);
    }

    // Editing restarts at the first part, since the new kind may have fewer parts than the old
    // one.
    void change_kind(int kind) {
        kind_ = kind;
        sub_ = 0;
        detail::rewrite_key_cell(cell_, kind_);
    }

    // False when the key ends the edit.
    bool act(KeyCode key) {
        switch (key) {
            case KEY_SPACE:
                // Without a kind, Space starts from the last one, so the step wraps to 0, or to
                // the first kind the field type allows.
                change_kind(next_key_kind(kind_ == kNoKind ? kKindCount - 1 : kind_, type_));
                return true;
            case KEY_BS:
                // Starting from 0, the step back wraps to the last kind.
                change_kind(previous_key_kind(kind_ == kNoKind ? 0 : kind_, type_));
                return true;
            case KEY_ENTER:
            case KEY_RIGHT:
                // edit_line has stored the first part by now, so moving on to the second loses
                // nothing. From the second part, or a single one, the key ends the edit.
                if (sub_ == 0 && has_two_parts(kind_)) {
                    sub_ = 1;
                    return true;
                }
                return false;
            case KEY_LEFT:
                // The counterpart of the step above: Left ends the edit only from the first part.
                if (sub_ == 1 && has_two_parts(kind_)) {
                    sub_ = 0;
                    return true;
                }
                return false;
            case KEY_CTRL_HOME:
                if (kind_ == kNoKind) return true;  // nothing to clear
                // Rewrites the cell for the same kind; unlike change_kind, it leaves sub_ alone,
                // so editing goes on in the same part.
                detail::rewrite_key_cell(cell_, kind_);
                return true;
            case KEY_F4:
                // The line editor hands F4 back, so help for a part is opened here; the next pass
                // draws the field again.
                show_help(console_, state_, field_.help_page, field_.help_item);
                return true;
            default:
                return !detail::ends_compound(key);
        }
    }

    Console& console_;
    FormState& state_;
    const FieldDef& field_;
    std::span<char> cell_;
    FieldType type_;
    int kind_ = 0;
    // Index of the part being edited, 0 or 1; it becomes 1 only for a kind with two parts.
    int sub_ = 0;
};

}  // namespace

// The restricted type leaves out 0, 7 and 8, the more restricted one also 1 and 3. For the latter,
// 2 steps to 3 and is moved on to 4, and 6 steps to 7 and is moved on to 9.
int next_key_kind(int kind, FieldType type) {
    const int k = (kind + 1) % kKindCount;
    if (type == FieldType::flexible_key_restricted) {
        if (k == 0) return 1;
        if (k == 7 || k == 8) return 9;
    } else if (type == FieldType::flexible_key_more_restricted) {
        if (k == 0 || k == 1) return 2;
        if (k == 3) return 4;
        if (k == 7 || k == 8) return 9;
    }
    return k;
}

// Must skip the same kinds as next_key_kind, in the other direction. For the restricted type, 9
// steps to 8 and is moved to 6, and 1 steps to 0 and is moved to 9.
int previous_key_kind(int kind, FieldType type) {
    const int k = (kind + kKindCount - 1) % kKindCount;
    if (type == FieldType::flexible_key_restricted) {
        if (k == 0) return 9;
        if (k == 7 || k == 8) return 6;
    } else if (type == FieldType::flexible_key_more_restricted) {
        if (k == 0 || k == 1) return 9;
        if (k == 3) return 2;
        if (k == 7 || k == 8) return 6;
    }
    return k;
}

KeyCode edit_flexible_key(Console& console, FormState& state, const FieldDef& field,
                          std::span<char> cell, FieldType type) {
    return FlexibleKeyEditor(console, state, field, cell, type).run();
}

}  // namespace e7700
