// The programming screens' fields as their screens show them, computed from the registered
// screen modules: each page filled from the image by the module's own fill step, each field
// drawn as the display draws it (option texts, "EXT[101 ]", dashes for a unit the data does not
// cover) and named by the screen's title, the line's object and the column's heading. Every
// module registered joins in; nothing here knows a screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "screens/screen_module.h"
#include "sysdata/image.h"
#include "sysdata/units.h"

namespace e7700::ctl {

// Where a field stands and what it is called.
struct FieldPlace {
    const ScreenModule* module;
    int page;    // from 0
    int line;    // of the page, from 0
    int column;  // of the line, from 0
};

// The screen's title: its first text on row 1 ("CO Line Setting").
std::string_view screen_title(const ScreenModule& module);
// The line's object as the screen numbers it ("CO line 07", "jack 05-1", "page 2, line 3").
std::string object_name(const FieldPlace& place);
// The column's heading ("DIAL"), or "field N" for a module without headings.
std::string column_heading(const FieldPlace& place);

// The pages of the module that data of either configuration shows (the pages of both, as the
// screen's unit scope gives them).
PageRange shown_pages(const ScreenModule& module, SystemConfiguration a, SystemConfiguration b);

// Calls `visit` for every field of the pages, in page, line and column order, with its text
// as shown (blanks around it removed). The image's current_unit is as before afterwards.
using FieldVisitor = std::function<void(const FieldPlace& place, const std::string& text)>;
void for_each_field(const ScreenModule& module, SystemDataImage& image, PageRange pages,
                    const FieldVisitor& visit);

// The module of a title (any letter case) or screen number, or nullptr.
const ScreenModule* find_module(std::string_view name);

}  // namespace e7700::ctl
