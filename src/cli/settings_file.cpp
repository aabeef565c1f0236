// SPDX-License-Identifier: MIT
#include "cli/settings_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/cp437.h"
#include "screens/registry.h"

namespace e7700::ctl {
namespace {

// Turns settings text into fields and values, a line at a time, and gathers problems with their
// line numbers instead of stopping at the first. The text before a line's colon is matched first
// against the titles of the registered screens, then against the field names of that screen's
// module; both sides have gone through normal_name, so a plain comparison is enough. A match goes
// on to the conversion of its value and the check for repeated fields, and the rest end as errors
// or refusals. One SettingsReader holds the name tables, the index of fields seen and the result
// for a single text.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A name as it is compared: letters in lower case, each part between commas without the blanks
// around it and with one blank for each run of blanks in it, the parts joined by ", ".
std::string normal_name(std::string_view name) {
    std::string out;
    // A run of blanks is only remembered here and written when the next character comes, so that a
    // comma can drop it: "Line  Keys , Type" becomes "line keys, type".
    bool blank = false;
    for (const char c : trimmed(name)) {
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (c == ',') {
            out += ", ";
            blank = false;
            continue;
        }
        // After a comma the output already ends in a blank, so blanks that follow the comma add
        // nothing.
        if (blank && !out.empty() && out.back() != ' ') out += ' ';
        blank = false;
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

struct FieldSpot {
    int page;
    int field;
};

// The fields of a module by their names, every page's (under any configuration).
using FieldNames = std::unordered_map<std::string, FieldSpot>;

FieldNames names_of(const ScreenModule& module) {
    // emplace keeps the first entry, so of two fields with the same normal name the one on the
    // lower page wins, and on one page the lower field.
    FieldNames names;
    for (int page = 0; page < module.pages; ++page)
        for (int field = 0; field < module.shape.field_count(); ++field)
            if (shows_value(field_def(module.screen, static_cast<std::size_t>(field))))
                names.emplace(normal_name(field_name({&module, page, field}).text()),
                              FieldSpot{page, field});
    return names;
}

// The registered screen whose title the name begins with (the longest), and the rest of the
// name after the title's comma.
struct NamedScreen {
    const RegisteredScreen* screen = nullptr;
    std::string rest;
};

struct Title {
    const RegisteredScreen* screen;
    std::string name;  // normal_name
};

std::vector<Title> titles() {
    // Each Title points into registered_screens(), whose elements must therefore outlive the list.
    std::vector<Title> out;
    for (const RegisteredScreen& s : registered_screens())
        out.push_back({&s, normal_name(screen_title(screen_table(s)))});
    return out;
}

NamedScreen named_screen(const std::vector<Title>& titles, const std::string& name) {
    NamedScreen found;
    std::size_t longest = 0;
    for (const Title& t : titles) {
        // The name must be at least two characters longer than the title, which keeps the compare
        // for ", " within it. With the titles "a" and "a, b", the name "a, b, c" gives the second
        // screen and the rest "c". Of equally long titles the first stays.
        if (t.name.size() <= longest || name.size() < t.name.size() + 2 ||
            !name.starts_with(t.name) || name.compare(t.name.size(), 2, ", ") != 0)
            continue;
        longest = t.name.size();
        found = {t.screen, name.substr(t.name.size() + 2)};
    }
    return found;
}

class SettingsReader {
  public:
    Settings read(std::string_view text) {
        int number = 0;
        // The bound is <= so that text without a final newline ends properly: for "a\nb" the lines
        // start at 0 and 2, then at is 4 and the loop stops. After a final newline one empty line
        // more is read and skipped.
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            std::string_view line = text.substr(at, end - at);
            at = end + 1;
            // Counted before blank lines and comments are skipped, so that the numbers are those
            // of the text.
            ++number;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            line = trimmed(line);
            if (line.empty() || line.front() == '#') continue;
            read_line(number, line);
        }
        return std::move(out_);
    }

  private:
    // The first ':' after which the line's text before it is a field's name.
    void read_line(int number, std::string_view line) {
        const RegisteredScreen* screen = nullptr;
        // A name may itself hold a colon, so each colon is tried from the left until a field
        // matches. The rest of the line is the value, colons included: "S, F: 10:30" sets field
        // "f" to "10:30".
        for (std::size_t colon = line.find(':'); colon != std::string_view::npos;
             colon = line.find(':', colon + 1)) {
            const NamedScreen named = named_screen(titles_, normal_name(line.substr(0, colon)));
            if (named.screen == nullptr) continue;
            screen = named.screen;
            if (screen->kind != ScreenKind::module || screen->needs != Needs::nothing) break;
            const FieldNames& names = names_for(*screen->module);
            const auto spot = names.find(named.rest);
            if (spot == names.end()) continue;
            add({number,
                 {screen->module, spot->second.page, spot->second.field},
                 std::string(trimmed(line.substr(colon + 1))),
                 {}});
            return;
        }
        // No field matched, and how far the search got picks the message. The test for a direct
        // screen comes first, so such a screen gets that message whatever it needs.
        if (screen != nullptr && screen->kind == ScreenKind::direct) {
            out_.refused.push_back(
                {number, std::string(screen_title(screen_table(*screen))) +
                             " works on the PBX itself, not on its system data: set it at "
                             "the screen"});
        } else if (screen != nullptr && screen->needs != Needs::nothing) {
            out_.refused.push_back({number, std::string(screen_title(screen_table(*screen))) +
                                                ": Cannot use in BATCH"});
        } else if (screen != nullptr) {
            out_.errors.push_back({number, "no field of " +
                                               std::string(screen_title(screen_table(*screen))) +
                                               " has this name"});
        } else if (line.find(':') == std::string_view::npos) {
            out_.errors.push_back({number, "not SCREEN, OBJECT, SETTING: VALUE"});
        } else {
            out_.errors.push_back({number, "no screen has this name"});
        }
    }

    void add(Setting setting) {
        // Converted before the field is marked as seen: a refused value leaves no trace in seen_,
        // and a later line for the same field counts as its first.
        const auto value = cp437_bytes(setting.text);
        if (!value) {
            out_.refused.push_back(
                {setting.line, "the value holds a character that the screens cannot show"});
            return;
        }
        setting.value = *value;
        const FieldKey key{setting.place.module, setting.place.page, setting.place.field};
        // The index stored is the one the push_back below will fill. A second line with the same
        // bytes is dropped silently; with other bytes it is an error, and the earlier setting
        // stays.
        const auto [seen, first] = seen_.emplace(key, out_.settings.size());
        if (!first) {
            const Setting& earlier = out_.settings[seen->second];
            if (earlier.value != setting.value)
                out_.errors.push_back({setting.line, "sets the field of line " +
                                                         std::to_string(earlier.line) +
                                                         " to another value"});
            return;
        }
        out_.settings.push_back(std::move(setting));
    }

    // Builds a module's names when a line first needs them. References into a std::map stay valid
    // as other modules are added.
    const FieldNames& names_for(const ScreenModule& module) {
        auto it = names_.find(&module);
        if (it == names_.end()) it = names_.emplace(&module, names_of(module)).first;
        return it->second;
    }

    using FieldKey = std::tuple<const ScreenModule*, int, int>;

    const std::vector<Title> titles_ = titles();
    Settings out_;
    std::map<const ScreenModule*, FieldNames> names_;
    std::map<FieldKey, std::size_t> seen_;  // the index of the setting of each field
};

}  // namespace

Settings read_settings(std::string_view text) {
    return SettingsReader().read(text);
}

}  // namespace e7700::ctl
