// SPDX-License-Identifier: MIT
#include "cli/screen_checks.h"

#include <memory>

#include "console/messages.h"
#include "screens/registry.h"

namespace e7700::ctl {
namespace {

// The field the module's check refuses on the filled page, or nothing when it passes. A check
// that compares with the rest of the data stores into a copy of it first, as the screen does.
std::optional<int> refused_field(const ScreenModule& module, const SystemDataImage& image,
                                 TextCells& cells, PageRef page) {
    if (module.check_page != nullptr) return module.check_page(image, cells, page);
    if (module.check_on_copy == nullptr) return std::nullopt;
    const auto scratch = std::make_unique<SystemDataImage>(image);
    return module.check_on_copy(image, *scratch, cells, page);
}

void check_module(const ScreenModule& module, SystemDataImage& image,
                  std::vector<CheckFinding>& out) {
    const PageRange pages = e7700::shown_pages(module, image.configuration());
    TextCells cells(module.screen);  // kept across the pages, as on the display
    for (int page = pages.first; page < pages.first + pages.count; ++page) {
        const PageRef ref = prepare_page(module, image, page);
        module.fill_page(image, cells, ref);
        if (const auto field = refused_field(module, image, cells, ref))
            out.push_back(
                {{&module, page, *field}, shown_text(module, cells, *field, image.unit_rules())});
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
    return full_name(finding.place) + ": " + std::string(error_text(ErrorCode::input_error));
}

}  // namespace e7700::ctl
