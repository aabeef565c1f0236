// SPDX-License-Identifier: MIT
// The SETTINGS of apply: lines as show prints them, "SCREEN, OBJECT, SETTING: VALUE", each
// naming one field of a programming screen and the value to type into it, so that any subset
// of show's lines is a valid SETTINGS text. Blank lines and lines that begin with '#' are left
// out. Names match in any letter case and with any blanks around their commas; the value is
// the text after the name's ':' without the blanks around it, read back from UTF-8 into the
// screen's characters through the code page's table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/screen_fields.h"

namespace e7700::ctl {

struct Setting {
    int line;           // from 1
    FieldPlace place;   // the field and its page
    std::string text;   // the value as written (UTF-8)
    std::string value;  // the same in the screen's characters (CP437)
};

// A line that says something of its own: its number and what is wrong with it.
struct SettingsLineNote {
    int line;
    std::string message;
};

struct Settings {
    std::vector<Setting> settings;  // in the order of their lines
    // Lines that name no field of a programming screen (no such screen or field, no value):
    // nothing is to be contacted.
    std::vector<SettingsLineNote> errors;
    // Settings that no screen takes from a file (a direct screen's, a value no glyph of the
    // screens writes): nothing is to be written.
    std::vector<SettingsLineNote> refused;
};

Settings read_settings(std::string_view text);

}  // namespace e7700::ctl
