// SPDX-License-Identifier: MIT
// In INTERACTIVE mode a screen reads only its load list from the PBX; the rest of the image may
// hold anything (zeros after the start, another site's file). So what a screen shows, what its
// check says and what it stores into its save list must follow from the blocks of its load list
// alone: for every listed screen, every page of SITE.DBD and every block outside the load list,
// that block filled with zeros or with 0xFF changes none of the three.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "listing_fixture.h"
#include "screens/registry.h"
#include "sysdata/block_table.h"

namespace e7700::testing {
namespace {

bool listed_in(std::span<const BlockId> list, int id) {
    const auto ids = list;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// What a page of the screen comes to from an image: its cells, its check's verdict, and the
// save list's bytes after the page was stored.
struct PageOutcome {
    std::vector<std::string> cells;
    std::optional<int> refused_at;
    std::vector<std::uint8_t> saved;

    bool operator==(const PageOutcome&) const = default;
};

// The steps work on `image` (a copy of the caller's, which is left as it was).
PageOutcome outcome(const ScreenModule& module, SystemDataImage image, int page) {
    PageOutcome out;
    TextCells cells(module.screen);
    const PageRef ref = prepare_page(module, image, page);
    module.fill_page(image, cells, ref);
    for (std::size_t i = 0; i < module.screen.fields.size(); ++i)
        out.cells.emplace_back(cells.text(i));
    out.refused_at = refused_field(check_module_page(module, image, cells, ref));
    module.store_page(image, cells, ref);
    for (BlockId id : module.blocks.save) {
        const auto bytes = image.block_bytes(SystemDataImage::block(id));
        out.saved.insert(out.saved.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// `site` with the blocks outside `load` filled with `fill`: all of them, or only `only`.
SystemDataImage filled_outside(const SystemDataImage& site, std::span<const BlockId> load,
                               std::uint8_t fill, const DataBlock* only = nullptr) {
    SystemDataImage image = site;
    for (const DataBlock& block : kDataBlocks) {
        if (listed_in(load, block.id) || (only != nullptr && only != &block)) continue;
        const auto bytes = image.block_bytes(block);
        std::fill(bytes.begin(), bytes.end(), fill);
    }
    return image;
}

// The block outside `load` whose fill alone changes the page's outcome, for the message.
std::string culprit(const ScreenModule& module, const SystemDataImage& site, int page,
                    std::uint8_t fill, const PageOutcome& read) {
    for (const DataBlock& block : kDataBlocks) {
        if (listed_in(module.blocks.load, block.id)) continue;
        if (!(outcome(module, filled_outside(site, module.blocks.load, fill, &block), page) ==
              read)) {
            std::ostringstream text;
            text << "block 0x" << std::hex << int(block.id);
            return text.str();
        }
    }
    return "the blocks outside its load list together";
}

// One case per screen module, in registry order. All the blocks outside the load list are
// filled at once (one outcome for each fill and page); only a page that changes looks for the
// block to blame.
class LoadLists : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LoadLists, TheScreenShowsChecksAndStoresByTheBlocksItReads) {
    const SystemDataImage site = fixture_image("SITE.DBD");
    const ScreenModule& module = *screen_modules()[GetParam()];
    SCOPED_TRACE(std::string(module.screen.items[0].text));
    const PageRange pages = shown_pages(module, site.configuration());
    for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
        const SystemDataImage other = filled_outside(site, module.blocks.load, fill);
        for (int page = pages.first; page <= pages.last(); ++page) {
            const PageOutcome read = outcome(module, site, page);
            ASSERT_EQ(outcome(module, other, page), read)
                << "page " << page << " depends on " << culprit(module, site, page, fill, read)
                << " filled with 0x" << std::hex << int(fill);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LoadLists,
                         ::testing::Range(std::size_t{0}, screen_modules().size()));

}  // namespace
}  // namespace e7700::testing
