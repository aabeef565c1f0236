// SPDX-License-Identifier: MIT
#include "cli/screen_fields.h"

#include <algorithm>
#include <map>
#include <vector>

#include "forms/draw_screen.h"
#include "forms/tables/miscellaneous.h"
#include "platform/cp437.h"
#include "screens/registry.h"
#include "screens/system/miscellaneous.h"

namespace e7700::ctl {
namespace {

// A field drawn on its own: the texts it puts, laid over each other where they fall.
class FieldCanvasText final : public FieldCanvas {
  public:
    void put(std::string_view text, int column, int row) override {
        // The text ends at its first NUL, if it has one. Empty texts are dropped so that they
        // cannot shift the first column in text().
        text = text.substr(0, text.find('\0'));
        if (!text.empty()) puts_.push_back({std::string(text), column, row});
    }

    // Each row's text without the blanks around it; rows joined by a blank.
    std::string text() const {
        // 0 stands for no column seen yet, which counts on columns starting at 1.
        int first_column = 0;
        for (const Put& p : puts_)
            if (first_column == 0 || p.column < first_column) first_column = p.column;
        // The map sorts by row, so the rows come out from top to bottom whatever the order of the
        // puts.
        std::map<int, std::string> rows;
        for (const Put& p : puts_) {
            std::string& line = rows[p.row];
            const auto at = static_cast<std::size_t>(p.column - first_column);
            // With "EXT[" at column 10 and "]" at 18, the line first holds 4 characters, then
            // grows to 9 with blanks, and the bracket lands at offset 8. Where two texts overlap,
            // the later put wins.
            if (line.size() < at + p.text.size()) line.resize(at + p.text.size(), ' ');
            line.replace(at, p.text.size(), p.text);
        }
        std::string out;
        for (const auto& [row, line] : rows) {
            const auto first = line.find_first_not_of(' ');
            // A row of blanks adds nothing, not even the joining blank.
            if (first == std::string::npos) continue;
            if (!out.empty()) out += ' ';
            out += line.substr(first, line.find_last_not_of(' ') - first + 1);
        }
        return out;
    }

  private:
    struct Put {
        std::string text;
        int column;
        int row;
    };
    std::vector<Put> puts_;
};

std::string lower(std::string_view text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char above 127 may be.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool shows_value(const FieldDef& field) {
    switch (field.type) {
        case FieldType::none:
        case FieldType::static_list:
        case FieldType::placeholder:
            return false;
        default:
            // Besides the three types named above, those numbered 16 and up show no value.
            return static_cast<std::uint8_t>(field.type) < 16;
    }
}

std::string_view screen_title(const ScreenDef& screen) {
    for (const ScreenItem& item : screen.items)
        if (item.kind == ItemKind::text && item.row == 1 && !item.text.empty()) return item.text;
    return {};
}

std::string_view screen_title(const ScreenModule& module) {
    return screen_title(module.screen);
}

ShownName field_name(const FieldPlace& p) {
    return e7700::field_name(p.module->field_names, p.field, p.page);
}

std::string full_name(const FieldPlace& p) {
    return std::string(screen_title(*p.module)) + ", " + field_name(p).text();
}

// The page plays no part: the field counts as the password on whichever page it stands.
bool is_system_password(const FieldPlace& p) {
    return p.module == &miscellaneous_module && p.field == misc_field(MiscLine::password);
}

std::string printed_text(const FieldPlace& place, const std::string& text, bool hide) {
    return hide && is_system_password(place) ? std::string(kHiddenPassword) : text;
}

PageRange shown_pages(const ScreenModule& module, SystemConfiguration a, SystemConfiguration b) {
    const PageRange ra = e7700::shown_pages(module, a);
    const PageRange rb = e7700::shown_pages(module, b);
    // One range must span both: pages 0 to 9 and 4 to 15 give first 0 and count 15 + 1 - 0 = 16.
    // Pages lying between two separate ranges would be included too.
    const int first = std::min(ra.first, rb.first);
    return {first, std::max(ra.last(), rb.last()) + 1 - first};
}

// The cells must already hold the page, as fill_page leaves them; this only draws one of them.
// Blanks are trimmed on the raw bytes, before the conversion to UTF-8.
std::string shown_text(const ScreenModule& module, TextCells& cells, int field,
                       const UnitRules& units) {
    FieldCanvasText canvas;
    draw_field(canvas, field_def(module.screen, static_cast<std::size_t>(field)),
               cells[static_cast<std::size_t>(field)], units);
    return cp437_text(canvas.text());
}

void for_each_field(const ScreenModule& module, SystemDataImage& image, PageRange pages,
                    const FieldVisitor& visit) {
    // Being a guard object, it puts current_unit back on every way out, also when `visit` throws.
    KeptCurrentUnit kept(image);
    TextCells cells(module.screen);  // kept across the pages, as on the display
    const int per_page = module.shape.field_count();
    for (int page = pages.first; page < pages.first + pages.count; ++page) {
        module.fill_page(image, cells, prepare_page(module, image, page));
        const UnitRules units = image.unit_rules();
        for (int i = 0; i < per_page; ++i) {
            const FieldDef& field = field_def(module.screen, static_cast<std::size_t>(i));
            // Skipped fields still use up their index, so the place given to `visit` keeps the
            // field's number on the screen and not its position among the visible ones.
            if (!shows_value(field)) continue;
            visit({&module, page, i}, shown_text(module, cells, i, units));
        }
    }
}

void for_each_field_line(SystemDataImage& image, std::span<const ScreenModule* const> modules,
                         bool hide_password, const std::function<void(const std::string&)>& visit) {
    for (const ScreenModule* m : modules) {
        const PageRange pages = e7700::shown_pages(*m, image.configuration());
        // The callback is handed the plain text of each field, the password included; printed_text
        // replaces it before the line reaches `visit`.
        for_each_field(*m, image, pages, [&](const FieldPlace& p, const std::string& text) {
            visit(full_name(p) + ": " + printed_text(p, text, hide_password));
        });
    }
}

// Modules are tried in registry order and the first match wins. The number is compared as text, so
// "7" finds screen 7 but "07" does not.
const ScreenModule* find_module(std::string_view name) {
    const std::string wanted = lower(name);
    for (const ScreenModule* m : screen_modules())
        if (lower(screen_title(*m)) == wanted || std::to_string(m->screen.number) == wanted)
            return m;
    return nullptr;
}

}  // namespace e7700::ctl
