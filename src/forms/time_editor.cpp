// SPDX-License-Identifier: MIT
// The time-of-day (type 10) and hour (type 11) editors: an enable choice, then hours,
// minutes and AM/PM as sub-positions.
#include "console/keyboard.h"
#include "forms/compound_editors.h"
#include "forms/detail/cell_parts.h"
#include "forms/detail/compound.h"
#include "forms/detail/field_kinds.h"
#include "forms/field_editors.h"
#include "forms/help.h"
#include "forms/tables/charsets.h"

namespace e7700 {
namespace {

constexpr std::size_t kTimeDigits = 2;

// Edits one cell in a loop: draw the field, take a key from the current sub-position, let act()
// move, toggle or end. Digits and the AM/PM mark change in the cell as they are edited, while the
// enable choice stays in enabled_ until the loop ends.
class TimeEditor {
  public:
    TimeEditor(Console& console, FormState& state, const FieldDef& field, std::span<char> cell)
        : console_(console),
          state_(state),
          field_(field),
          cell_(cell),
          parts_(detail::time_parts(field.type)),
          enabled_(detail::choice_of(cell)) {}

    KeyCode run() {
        KeyCode key = KEY_NONE;
        for (;;) {
            draw();
            key = edit_step();
            if (!act(key)) break;
        }
        // Character 0 of the cell holds the enable choice. It is stored whichever key ended the
        // edit, so leaving does not undo a toggle.
        detail::set_cell_char(cell_, 0, static_cast<char>('0' + enabled_));
        detail::finish(console_, field_, detail::option_area_last(field_));
        return key;
    }

  private:
    int x() const { return field_.option_column; }
    int y() const { return field_.option_row; }
    const detail::TimePart& part() const { return parts_[static_cast<std::size_t>(p_)]; }
    bool on_last() const { return p_ + 1 >= static_cast<int>(parts_.size()); }

    void draw() {
        Screen& s = console_.screen;
        s.put_text(detail::option_of(field_, enabled_), attr::normal, x(), y());
        // With the choice at 0 only the option text is drawn. The time parts stay in the cell and
        // show again when the choice returns to 1.
        if (enabled_ == 0) return;
        for (const detail::TimePart& t : parts_) {
            const std::string_view text =
                t.am_pm ? detail::am_pm_text(detail::cell_char(cell_, t.position))
                        : detail::cell_part(cell_, t.position, kTimeDigits);
            s.put_text(text, attr::normal, x() + t.offset, y());
        }
    }

    // Reads a key in one of three ways: on the enable option, on the AM/PM mark, or through the
    // line editor for a pair of digits. The first two highlight their area only while waiting for
    // the key.
    KeyCode edit_step() {
        if (enabled_ == 0) {
            detail::prompt_row(console_, prompt::select);
            detail::option_attr(console_, field_, 0, detail::option_area_last(field_),
                                attr::reverse);
            const KeyCode key = detail::read_key_on_option(console_, field_);
            detail::option_attr(console_, field_, 0, detail::option_area_last(field_),
                                attr::normal);
            return key;
        }
        if (part().am_pm) {
            detail::prompt_row(console_, prompt::select);
            detail::option_attr(console_, field_, part().offset, part().offset + 1, attr::reverse);
            const KeyCode key = detail::read_key_on_option(console_, field_, part().offset);
            detail::option_attr(console_, field_, part().offset, part().offset + 1, attr::normal);
            return key;
        }
        detail::prompt_row(console_, prompt::numeric);
        // subspan past the end of the cell would be undefined, so a part beyond it is edited as an
        // empty span.
        std::span<char> digits =
            part().position < cell_.size() ? cell_.subspan(part().position) : std::span<char>{};
        return edit_line(console_, state_, digits, static_cast<int>(kTimeDigits), charset::digits,
                         x() + part().offset, y(), LineMode::sub_field);
    }

    // False when the key ends the edit.
    bool act(KeyCode key) {
        switch (key) {
            case KEY_SPACE:
            case KEY_BS:
                // On the AM/PM part these keys swap the half of the day. Anywhere else they flip
                // the enable choice and return to the first part, so enabling again starts there.
                if (enabled_ == 1 && part().am_pm) {
                    // Any character but '1' counts as AM, so the first press on an unset mark
                    // stores '1'.
                    const bool pm = detail::cell_char(cell_, part().position) == '1';
                    detail::set_cell_char(cell_, part().position, pm ? '0' : '1');
                } else {
                    enabled_ ^= 1;
                    p_ = 0;
                }
                return true;
            case KEY_ENTER:
            case KEY_RIGHT:
                // With three parts p_ goes 0, 1, 2 and the next Enter or Right ends the edit. When
                // disabled, the first one ends it.
                if (enabled_ == 0 || on_last()) return false;
                ++p_;
                return true;
            case KEY_LEFT:
                // Left on the first part, or while disabled, ends the edit and hands the key back
                // to the caller.
                if (enabled_ == 1 && p_ > 0) {
                    --p_;
                    return true;
                }
                return false;
            case KEY_F4:
                show_help(console_, state_, field_.help_page, field_.help_item);
                return true;
            default:
                // A key that does not end the edit returns to the loop, which redraws and reads
                // again.
                return !detail::ends_compound(key);
        }
    }

    Console& console_;
    FormState& state_;
    // A reference, so the field definition must outlive the editor.
    const FieldDef& field_;
    std::span<char> cell_;
    std::span<const detail::TimePart> parts_;
    // Must be 0 or 1: the toggle is an exclusive or with 1, and the tests compare with exactly
    // these values.
    int enabled_;
    // Index into parts_, used for editing only while enabled_ is nonzero.
    int p_ = 0;
};

}  // namespace

// The type is set on a local copy, so the parts are those of a time of day whatever type the field
// carries. The copy lives until run() returns, as the editor's reference needs.
KeyCode edit_time(Console& console, FormState& state, const FieldDef& field, std::span<char> cell) {
    FieldDef as_time = field;
    as_time.type = FieldType::time_of_day;
    return TimeEditor(console, state, as_time, cell).run();
}

KeyCode edit_hour(Console& console, FormState& state, const FieldDef& field, std::span<char> cell) {
    FieldDef as_hour = field;
    as_hour.type = FieldType::hour;
    return TimeEditor(console, state, as_hour, cell).run();
}

}  // namespace e7700
