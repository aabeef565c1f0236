// SPDX-License-Identifier: MIT
// Drawing a screen from its table: static texts, boxes and lines, the fields from their text
// cells, and the key strip, which also sets the current key set.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "forms/form_state.h"
#include "forms/screen_def.h"
#include "forms/text_cells.h"
#include "sysdata/units.h"

namespace e7700 {

// Clears the screen, draws the header (rule and link-state text) unless no_header, then the
// items in order and the key strip; current_key_set becomes the screen's key set.
void draw_screen(Console& console, FormState& state, const ScreenDef& screen,
                 const ScreenTextBuffer& cells, UnitRules units = {}, bool no_header = false);

// Draws one field from its cell as draw_screen does (types 0, 12 and 16 up draw nothing).
void draw_field(Console& console, const FieldDef& field, std::span<const char> cell,
                UnitRules units);

// Where fields are drawn: the display, or a page of the ASCII listing. `put` writes text
// from (column, row) on, up to its end or its first NUL, in the normal attribute.
class FieldCanvas {
  public:
    virtual void put(std::string_view text, int column, int row) = 0;

  protected:
    ~FieldCanvas() = default;
};

// Draws one field from its cell onto a canvas by the same rules as draw_field: the listing
// renders fields with exactly the texts and places the display shows.
void draw_field(FieldCanvas& canvas, const FieldDef& field, std::span<const char> cell,
                UnitRules units);

// Whether a conditional field (types 13, 14, 15) is shown as dashes under these unit rules.
bool field_dashed(const FieldDef& field, UnitRules units);

// Column and row of option `index` of a field: the option position moved by index steps.
struct Place {
    int column;
    int row;
};
Place option_place(const FieldDef& field, int index);

}  // namespace e7700
