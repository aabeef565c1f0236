// SPDX-License-Identifier: MIT
// The programming screens' fields as their screens show them, computed from the registered
// screen modules: each page filled from the image by the module's own fill step, each field
// drawn as the display draws it (option texts, "EXT[101 ]", dashes for a unit the data does not
// cover) and named by the screen's title and the module's own names of its fields (the object
// and the setting, screens/field_names.h). Every module registered joins in; nothing here
// knows a screen.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screens/field_names.h"
#include "screens/screen_module.h"
#include "sysdata/image.h"
#include "sysdata/units.h"

namespace e7700::ctl {

// Where a field stands.
struct FieldPlace {
    const ScreenModule* module;
    int page;   // from 0
    int field;  // of the page, from 0, in field order
};

// Whether a field shows a value (menus' static lists, hidden fields and placeholders do not).
bool shows_value(const FieldDef& field);

// The screen's title: its first text on row 1 ("CO Line Setting").
std::string_view screen_title(const ScreenDef& screen);
std::string_view screen_title(const ScreenModule& module);
// The field's name as its screen says it: object "CO line 7", setting "DIAL".
ShownName field_name(const FieldPlace& place);
// The line that names it: "CO Line Setting, CO line 7, DIAL".
std::string full_name(const FieldPlace& place);

// Whether the field shows the PBX's system password (Miscellaneous, Password): output that
// others may read, or that is kept, shows kHiddenPassword in its place.
bool is_system_password(const FieldPlace& place);
inline constexpr std::string_view kHiddenPassword = "****";
// The field's text as printed: `text`, or kHiddenPassword for the password when `hide`.
std::string printed_text(const FieldPlace& place, const std::string& text, bool hide);

// The pages of the module that data of either configuration shows (the pages of both, as the
// screen's unit scope gives them).
PageRange shown_pages(const ScreenModule& module, SystemConfiguration a, SystemConfiguration b);

// The text field `field` of the page shows for its cell, blanks around it removed, in UTF-8:
// each byte the glyph the screen shows for it (cp437_text), so that no byte of the data
// reaches a terminal or a script as a control character.
std::string shown_text(const ScreenModule& module, TextCells& cells, int field,
                       const UnitRules& units);

// Keeps the image's current_unit through a walk over the pages.
class KeptCurrentUnit {
  public:
    explicit KeptCurrentUnit(SystemDataImage& image) : image_(image), unit_(image.current_unit()) {}
    ~KeptCurrentUnit() { image_.set_current_unit(unit_); }
    KeptCurrentUnit(const KeptCurrentUnit&) = delete;
    KeptCurrentUnit& operator=(const KeptCurrentUnit&) = delete;

  private:
    SystemDataImage& image_;
    std::uint16_t unit_;
};

// Calls `visit` for every field of the pages, in page, line and column order, with its text
// as shown (blanks around it removed). The image's current_unit is as before afterwards.
using FieldVisitor = std::function<void(const FieldPlace& place, const std::string& text)>;
void for_each_field(const ScreenModule& module, SystemDataImage& image, PageRange pages,
                    const FieldVisitor& visit);

// show's lines for the modules, in their order: `visit` gets "CO Line Setting, CO line 7,
// DIAL: P" for each field, without a line end; the system password as kHiddenPassword when
// `hide_password`.
void for_each_field_line(SystemDataImage& image, std::span<const ScreenModule* const> modules,
                         bool hide_password, const std::function<void(const std::string&)>& visit);

// The module of a title (any letter case) or screen number, or nullptr.
const ScreenModule* find_module(std::string_view name);

}  // namespace e7700::ctl
