// SPDX-License-Identifier: MIT
#include "cli/screen_checks.h"

#include "screens/registry.h"

namespace e7700::ctl {
namespace {

void check_module(const ScreenModule& module, SystemDataImage& image,
                  std::vector<CheckFinding>& out) {
    const PageRange pages = e7700::shown_pages(module, image.configuration());
    TextCells cells(module.screen);  // kept across the pages, as on the display
    for (int page = pages.first; page < pages.first + pages.count; ++page) {
        const PageRef ref = prepare_page(module, image, page);
        module.fill_page(image, cells, ref);
        // A check that compares with the rest of the data stores into a copy of it first, as
        // the screen does.
        if (const auto refusal = check_module_page(module, image, cells, ref))
            out.push_back({{&module, page, refusal->field},
                           shown_text(module, cells, refusal->field, image.unit_rules()),
                           *refusal});
    }
}

}  // namespace

std::vector<CheckFinding> check_screens(SystemDataImage& image) {
    const KeptCurrentUnit kept(image);
    std::vector<CheckFinding> findings;
    for (const ScreenModule* module : screen_modules()) check_module(*module, image, findings);
    return findings;
}

std::string finding_text(const CheckFinding& finding) {
    return full_name(finding.place) + ": " + refusal_text(finding.refusal);
}

}  // namespace e7700::ctl
