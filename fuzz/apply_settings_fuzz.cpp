// SPDX-License-Identifier: MIT
// libFuzzer target: the SETTINGS text of e7700ctl apply, whatever it holds, read and typed into
// the screens of SITE.DBD. Every setting read names a field of a page its screen has; typing
// them stores only into the save lists of the screens it reports as stored, and changes
// nothing when it reports none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "cli/apply_settings.h"
#include "cli/settings_file.h"
#include "files/database_file.h"
#include "screens/registry.h"
#include "sysdata/block_table.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

const e7700::SystemDataImage& site_image() {
    static const auto site = [] {
        auto image = std::make_unique<e7700::SystemDataImage>();
        require(e7700::load_database_file(*image, E7700_FIXTURES "/SITE.DBD") ==
                e7700::LoadResult::loaded);
        return image;
    }();
    return *site;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ctl::Settings read = ctl::read_settings(text);
    for (const ctl::Setting& s : read.settings) {
        require(s.place.module != nullptr);
        require(s.place.page >= 0 && s.place.page < s.place.module->pages);
        require(s.place.field >= 0 &&
                static_cast<std::size_t>(s.place.field) < s.place.module->screen.fields.size());
    }
    auto image = std::make_unique<SystemDataImage>(site_image());
    const ctl::AppliedSettings applied = ctl::apply_settings(*image, read.settings);
    for (const DataBlock& block : kDataBlocks) {
        const bool saved = std::any_of(
            applied.stored.begin(), applied.stored.end(), [&](const ScreenModule* module) {
                const auto& list = module->blocks.save;
                return std::find(list.begin(), list.end(), block.id) != list.end();
            });
        if (saved) continue;
        const auto before = site_image().block_bytes(block);
        const auto after = image->block_bytes(block);
        require(std::equal(before.begin(), before.end(), after.begin(), after.end()));
    }
    return 0;
}
