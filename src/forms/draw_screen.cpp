// SPDX-License-Identifier: MIT
#include "forms/draw_screen.h"

#include <string>

#include "console/messages.h"
#include "forms/detail/cell_parts.h"
#include "forms/detail/field_kinds.h"
#include "forms/key_sets.h"

namespace e7700 {
namespace {

using detail::cell_char;
using detail::cell_part;

// Turns a screen table and its text cells into output. draw_screen walks the items in order, and a
// field_list item draws the screen's fields, each from the cell with the same index. For each
// field, draw_field first asks field_dashed whether the unit rules hide the value, then picks a
// draw function by field type. Those functions write only through a FieldCanvas, so the display
// and other canvases get the same texts and places; the Console overload just wraps the screen in
// a ScreenCanvas.
constexpr int kStatusColumn = 55;

void put(Screen& s, std::string_view text, int column, int row) {
    s.put_text(text, attr::normal, column, row);
}

// The display as a field canvas.
class ScreenCanvas final : public FieldCanvas {
  public:
    explicit ScreenCanvas(Screen& screen) : screen_(screen) {}
    void put(std::string_view text, int column, int row) override {
        screen_.put_text(text, attr::normal, column, row);
    }

  private:
    // Held by reference, so the screen must outlive the canvas; draw_field keeps the canvas only
    // for one call.
    Screen& screen_;
};

void put(FieldCanvas& s, std::string_view text, int column, int row) {
    s.put(text, column, row);
}

// An index outside the options gives an empty text, so callers can pass a number read from a cell
// unchecked. With three options, both -1 and 3 draw nothing.
std::string_view option_text(const FieldDef& field, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= field.options.size()) return {};
    return field.options[static_cast<std::size_t>(index)];
}

void draw_dashes(FieldCanvas& s, const FieldDef& field, int index) {
    // Here field.width is the limit for the option index. With a width of 3, index 2 keeps its own
    // place, while 5 or a negative index falls back to the place of option 0.
    const Place at = option_place(field, index >= 0 && index < field.width ? index : 0);
    // One dash fewer than the stride, so a stride of 5 gives 4 dashes. The test also guards the
    // unsigned subtraction, which would wrap to a huge length for a stride of 0.
    if (field.option_stride > 1)
        put(s, std::string(field.option_stride - 1u, '-'), at.column, at.row);
}

// The brackets stand outside the text and need a free column on each side. For column 10 and width
// 4, the text takes columns 10 to 13 and the brackets 9 and 14.
void draw_entry(FieldCanvas& s, const FieldDef& field, std::span<const char> cell, bool brackets) {
    const int column = field.entry_column, row = field.entry_row;
    if (brackets) {
        put(s, "[", column - 1, row);
        put(s, "]", column + field.width, row);
    }
    put(s, cell_part(cell, 0, field.width), column, row);
}

// Only the chosen option is drawn, at the place its index gives. An index without an option draws
// nothing.
void draw_selecting(FieldCanvas& s, const FieldDef& field, std::span<const char> cell) {
    const int index = cell_index(cell);
    const Place at = option_place(field, index);
    put(s, option_text(field, index), at.column, at.row);
}

// Shows the options side by side or below each other, as the field's steps say, whatever its cell
// holds.
void draw_static_list(FieldCanvas& s, const FieldDef& field) {
    for (int i = 0; i < field.count; ++i) {
        const Place at = option_place(field, i);
        put(s, option_text(field, i), at.column, at.row);
    }
}

// An empty cell holds a word that names nothing the field can show: the field stays blank.
void draw_option_number(FieldCanvas& s, const FieldDef& field, std::span<const char> cell) {
    if (cell_text(cell).empty()) return;
    const int choice = detail::choice_of(cell);
    const int x = field.option_column, y = field.option_row;
    put(s, option_text(field, choice), x, y);
    // Choice 0 is complete with its option text; only the other choices carry a number.
    if (choice == 0) return;
    const detail::NumberPart part = detail::number_part(field.type);
    // Drawn after the option text, which starts at the same x and would otherwise overwrite the
    // number where the two overlap.
    put(s, cell_part(cell, detail::kNumberPosition, part.width), x + part.offset, y);
}

void draw_time(FieldCanvas& s, const FieldDef& field, std::span<const char> cell) {
    const int enabled = detail::choice_of(cell);
    const int x = field.option_column, y = field.option_row;
    put(s, option_text(field, enabled), x, y);
    // Option 0 stands alone; the stored time parts are left undrawn.
    if (enabled == 0) return;
    // The field type decides which parts exist. An am/pm part is one character of the cell turned
    // into a text, the others are two characters copied as they stand.
    for (const detail::TimePart& part : detail::time_parts(field.type)) {
        if (part.am_pm)
            put(s, detail::am_pm_text(cell_char(cell, part.position)), x + part.offset, y);
        else
            put(s, cell_part(cell, part.position, 2), x + part.offset, y);
    }
}

void draw_flexible_key(FieldCanvas& s, const FieldDef& field, std::span<const char> cell) {
    const int kind = detail::two_digit_number(cell);
    // A number outside the known kinds leaves the field blank, and key_parts is not asked about
    // it.
    if (kind < 0 || kind > detail::kLastKeyKind) return;
    const int x = field.option_column, y = field.option_row;
    put(s, option_text(field, kind), x, y);
    for (const detail::KeyPart& part : detail::key_parts(kind))
        put(s, cell_part(cell, part.position, part.width), x + part.offset, y);
}

}  // namespace

// The steps may run along a row, down a column or both. With option_column 20 and step_column 6,
// index 2 gives column 32; a step_row of 0 keeps the row.
Place option_place(const FieldDef& field, int index) {
    return {field.option_column + index * field.step_column,
            field.option_row + index * field.step_row};
}

// Only the three conditional types depend on the units, so other fields draw their cell under any
// configuration.
bool field_dashed(const FieldDef& field, UnitRules units) {
    switch (field.type) {
        case FieldType::selecting_unless_slave_only:
            return units.configuration == SystemConfiguration::slave_only;
        case FieldType::selecting_unless_master_only:
            return units.configuration == SystemConfiguration::master_only;
        case FieldType::option_number_per_unit:
            return !covers(units.configuration, units.current_unit);
        default:
            return false;
    }
}

void draw_field(Console& console, const FieldDef& field, std::span<const char> cell,
                UnitRules units) {
    ScreenCanvas canvas(console.screen);
    draw_field(canvas, field, cell, units);
}

void draw_field(FieldCanvas& s, const FieldDef& field, std::span<const char> cell,
                UnitRules units) {
    // Must come before the switch, because the conditional types also have a case there that would
    // show the cell's value. The cell is still read, but only to place the dashes.
    if (field_dashed(field, units)) {
        draw_dashes(s, field, cell_index(cell));
        return;
    }
    switch (field.type) {
        case FieldType::bracketed_entry:
            draw_entry(s, field, cell, true);
            break;
        case FieldType::plain_entry:
            draw_entry(s, field, cell, false);
            break;
        case FieldType::selecting:
        case FieldType::selecting_unless_slave_only:
        case FieldType::selecting_unless_master_only:
            draw_selecting(s, field, cell);
            break;
        case FieldType::static_list:
            draw_static_list(s, field);
            break;
        case FieldType::option_number:
        case FieldType::option_number_per_unit:
        case FieldType::option_jack:
            draw_option_number(s, field, cell);
            break;
        case FieldType::time_of_day:
        case FieldType::hour:
            draw_time(s, field, cell);
            break;
        case FieldType::flexible_key:
        case FieldType::flexible_key_restricted:
        case FieldType::flexible_key_more_restricted:
            draw_flexible_key(s, field, cell);
            break;
        default:  // placeholders and bytes that are no field
            break;
    }
}

void draw_screen(Console& console, FormState& state, const ScreenDef& screen,
                 const ScreenTextBuffer& cells, UnitRules units, bool no_header) {
    Screen& s = console.screen;
    s.clear_screen();
    if (!no_header) {
        s.draw_header();
        put(s, link_state_text(console.link_state), kStatusColumn, 1);
    }
    const auto items = screen.items;
    // Order matters: a later item overwrites an earlier one where they overlap.
    for (std::size_t k = 0; k < items.size(); ++k) {
        const ScreenItem& it = items[k];
        switch (it.kind) {
            case ItemKind::text:
                put(s, it.text, it.column, it.row);
                break;
            case ItemKind::reverse_text:
                s.put_text(it.text, attr::reverse, it.column, it.row);
                break;
            case ItemKind::box:
                // A box takes two items, its own position and the opposite corner in the next one.
                // Advancing k here keeps the corner from being handled as an item of its own: a
                // box at 4 uses item 5 and the loop goes on with 6. A box without a following item
                // is not drawn.
                if (k + 1 < items.size()) {
                    const ScreenItem& corner = items[++k];
                    s.draw_box(attr::normal, it.column, it.row, corner.column, corner.row);
                }
                break;
            case ItemKind::vline:
                s.draw_vline(attr::normal, it.column, it.row, it.end);
                break;
            case ItemKind::hline:
                s.draw_hline(attr::normal, it.column, it.row, it.end);
                break;
            case ItemKind::field_list:
                // Fields and cells are paired by index alone, so the cells must be in the order of
                // screen.fields.
                for (std::size_t i = 0; i < screen.fields.size(); ++i)
                    draw_field(console, screen.fields[i], cell(cells, i), units);
                break;
        }
    }
    s.draw_key_strip(screen.strip);
    // Keeps the form state in step with the strip just drawn. show_help replaces this value while
    // the viewer is open and puts it back afterwards.
    state.current_key_set = screen.key_set;
}

}  // namespace e7700
