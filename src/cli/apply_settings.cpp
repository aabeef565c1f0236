// SPDX-License-Identifier: MIT
#include "cli/apply_settings.h"

#include <algorithm>
#include <map>

#include "forms/typed_text.h"
#include "platform/cp437.h"

namespace e7700::ctl {
namespace {

using PageSettings = std::vector<const Setting*>;

// One screen's settings, page by page.
class ScreenApply {
  public:
    ScreenApply(const ScreenModule& module, SystemDataImage& image, AppliedSettings& out)
        : m_(module), image_(image), out_(out), cells_(module.screen) {}

    void run(std::span<const Setting> settings) {
        // Sorted by page, which gives the last page to visit through rbegin(); within a page the
        // settings keep the order they were given in.
        std::map<int, PageSettings> pages;
        const PageRange shown = e7700::shown_pages(m_, image_.configuration());
        for (const Setting& s : settings) {
            // `settings` holds those of all the screens; modules are told apart by address.
            if (s.place.module != &m_) continue;
            if (shown.holds(s.place.page))
                pages[s.place.page].push_back(&s);
            else
                out_.refused.push_back({s.place, s.line, true, s.text,
                                        "is on a page of a unit that the data does not cover"});
        }
        if (pages.empty()) return;
        const KeptCurrentUnit kept(image_);
        bool stored = false;
        // Every page up to the last one changed, as paging through them leaves the cells.
        for (int page = shown.first; page <= pages.rbegin()->first; ++page) {
            const PageRef ref = prepare_page(m_, image_, page);
            m_.fill_page(image_, cells_, ref);
            // The order matters: the check runs only on a page whose values were all typed and
            // changed something. A refused page is skipped but the loop goes on, so later pages
            // can report their refusals too.
            const auto on_page = pages.find(page);
            if (on_page == pages.end() || !typed(on_page->second) || !passes(ref, on_page->second))
                continue;
            m_.store_page(image_, cells_, ref);
            m_.fill_page(image_, cells_, ref);
            stored = true;
        }
        if (stored) out_.stored.push_back(&m_);
    }

  private:
    // Types the page's settings; true when a cell now differs from its fill and every value
    // could be typed.
    bool typed(const PageSettings& settings) {
        bool changed = false, refused = false;
        const UnitRules units = image_.unit_rules();
        for (const Setting* s : settings) {
            // The password as show --hide-password prints it stays as it is.
            if (is_system_password(s->place) && s->text == kHiddenPassword) continue;
            const auto field = static_cast<std::size_t>(s->place.field);
            // Compared with the cell as it is now, so a second setting for the same field is
            // measured against what the first one typed.
            if (shown_text(m_, cells_, s->place.field, units) == s->text) continue;
            const std::span<char> cell = cells_[field];
            // type_text works on the cell itself, so its old content is copied to see afterwards
            // whether it changed.
            const std::string before(cell.begin(), cell.end());
            const FieldDef& def = field_def(m_.screen, field);
            const Typing typing = type_text(def, cell, s->value, units);
            if (!typing.typed()) {
                out_.refused.push_back({s->place, s->line, true, s->text,
                                        cp437_text(typing_fault_text(def, cell, typing))});
                refused = true;
                // Goes on after a refusal so that each bad value of the page is reported, not just
                // the first.
                continue;
            }
            changed = changed || !std::equal(cell.begin(), cell.end(), before.begin());
        }
        return changed && !refused;
    }

    // The page's check, as F7 runs it; a refusal is reported at the field the check names.
    bool passes(PageRef ref, const PageSettings& settings) {
        const CheckResult refusal = check_module_page(m_, image_, cells_, ref);
        if (!refusal) return true;
        // The check may name a field that no setting typed. Then the line of the page's first
        // setting is given and `typed` is false, which makes refusal_line add the page note.
        // settings[0] exists, since a page enters the map only with a setting.
        const auto typed = std::find_if(settings.begin(), settings.end(), [&](const Setting* s) {
            return s->place.field == refusal->field;
        });
        const FieldPlace place{&m_, ref.page, refusal->field};
        out_.refused.push_back({place, typed != settings.end() ? (*typed)->line : settings[0]->line,
                                typed != settings.end(),
                                shown_text(m_, cells_, refusal->field, image_.unit_rules()),
                                refusal_text(*refusal)});
        return false;
    }

    const ScreenModule& m_;
    SystemDataImage& image_;
    AppliedSettings& out_;
    TextCells cells_;  // kept across the pages, as on the display
};

}  // namespace

// This order carries through AppliedSettings::stored to the order in which a PBX's screens are
// written.
std::vector<const ScreenModule*> named_screens(std::span<const Setting> settings) {
    std::vector<const ScreenModule*> modules;
    for (const Setting& s : settings)
        if (std::find(modules.begin(), modules.end(), s.place.module) == modules.end())
            modules.push_back(s.place.module);
    return modules;
}

AppliedSettings apply_settings(SystemDataImage& image, std::span<const Setting> settings) {
    AppliedSettings out;
    // A refusal does not stop the later screens, and each works on the image as the earlier ones
    // left it. After a refusal the image may therefore be partly changed.
    for (const ScreenModule* module : named_screens(settings))
        ScreenApply(*module, image, out).run(settings);
    return out;
}

std::vector<BlockId> load_list_of(std::span<const ScreenModule* const> modules) {
    // Load lists A, B and B, C give A, B, C.
    std::vector<BlockId> ids;
    for (const ScreenModule* m : modules)
        for (const BlockId id : m->blocks.load)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

std::string refusal_line(const RefusedSetting& r) {
    const std::string field =
        full_name(r.place) + ": " + printed_text(r.place, r.text, true) + ": " + r.reason;
    if (r.typed) return "line " + std::to_string(r.line) + ": " + field;
    return field + " (on the page of line " + std::to_string(r.line) + ")";
}

}  // namespace e7700::ctl
