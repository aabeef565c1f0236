// SPDX-License-Identifier: MIT
// Settings applied to system data through the programming screens, as a technician types them:
// screen by screen, in the order the settings first name them, the pages are filled from the
// data one after the other as paging through them fills them; on a page that holds settings
// the values are typed into their cells (forms/typed_text.h), and when a cell then differs
// from its fill, the screen's own check runs on the page and then its store, as F7 does
// (without COPY), and the page is filled again. A value already in the data types nothing; a
// page where nothing was typed is neither checked nor stored. A page that is refused is not
// stored: the caller then writes nothing at all.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/settings_file.h"
#include "sysdata/image.h"

namespace e7700::ctl {

// A value that could not be typed, or a page whose check refused a field.
struct RefusedSetting {
    FieldPlace place;
    int line = 0;        // the setting's line, or the first line of the page refused
    bool typed = false;  // the field is the setting's (else another field of its page)
    std::string text;    // the value as written, or the field's text as the check saw it
    std::string reason;
};

struct AppliedSettings {
    std::vector<const ScreenModule*> stored;  // the screens with a page stored, in order
    std::vector<RefusedSetting> refused;
};

AppliedSettings apply_settings(SystemDataImage& image, std::span<const Setting> settings);

// The screens the settings name, in the order their first setting names them.
std::vector<const ScreenModule*> named_screens(std::span<const Setting> settings);

// The blocks the screens' entries read, each once, in the screens' order (INTERACTIVE
// programming of all of them, with no changes lost to a second read of a shared block).
std::vector<BlockId> load_list_of(std::span<const ScreenModule* const> modules);

// "line 3: Timer, Hold Recall Time: [999]: Input error"; a field that no setting typed is
// told with the line whose page it is on: "DISA, User-2, Code: [    ]: Input error (on the
// page of line 3)".
// A refused system password is told by its reason, its text as kHiddenPassword: its digits
// would only carry the password into cron mail and logs.
std::string refusal_line(const RefusedSetting& refused);

}  // namespace e7700::ctl
