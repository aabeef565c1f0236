// SPDX-License-Identifier: MIT
// libFuzzer target: a system data image as a file or a PBX may hand it over (SITE.DBD, SITE.DBD
// with a number for every port, all zeros or all 0xFF, with the input's bytes patched over its
// blocks and configuration word)
// through one screen module: every page filled, its cells then changed as a user could type
// them (entry fields from their character sets, selecting fields within their options),
// checked, and stored when the check passes (by F7, or by F2 with a COPY from a row of the
// page to a range the dialog allows, its targets checked first); and the module's pages of
// the listing. Nothing may read or write out of bounds or abort, and a store or a COPY writes
// into the blocks of the screen's save list only.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/database_file.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/tool_on_line.h"
#include "screens/registry.h"
#include "sysdata/block_table.h"
#include "sysdata/ext_numbers.h"
#include "sysdata/image.h"

namespace e7700::fuzz {
namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

const SystemDataImage& site_image() {
    static const auto site = [] {
        auto image = std::make_unique<SystemDataImage>();
        require(load_database_file(*image, E7700_FIXTURES "/SITE.DBD") == LoadResult::loaded);
        return image;
    }();
    return *site;
}

// SITE.DBD leaves ports without an extension number, which Station Setting 1 refuses on every
// page: with a free number for each of them its pages pass, and its COPY is reached.
const SystemDataImage& numbered_site_image() {
    static const auto numbered = [] {
        auto image = std::make_unique<SystemDataImage>(site_image());
        const WordSpan numbers = image->block_words(SystemDataImage::block(kExtNumberBlock));
        int next = 200;
        for (std::size_t port = 0; port < kPortCount; ++port) {
            std::array<char, kExtNumberWidth> text{};
            ext_number_to_text(*image, numbers[port], text);
            if (ext_number_fault(*image, std::string_view(text.data(), text.size())) ==
                ExtNumberFault::none)
                continue;
            do {
                numbers.set(port, text_to_ext_number(*image, std::to_string(next++)));
            } while (ext_number_clashes(*image, port));
        }
        return image;
    }();
    return *numbered;
}

// Patches over the database file's layout: the configuration word, then the blocks in order.
void patch(FuzzInput& in, SystemDataImage& image) {
    const int patches = in.byte() % 16;
    for (int i = 0; i < patches; ++i) {
        std::size_t at = in.word() % (kDatabaseFileBytes - kDatabaseCommentLength);
        for (const std::uint8_t b : in.counted()) {
            if (at < 2) {
                image.all_bytes()[image_offset::system_configuration + at] = b;
            } else {
                std::size_t into = at - 2;
                for (const DataBlock& block : kDataBlocks) {
                    if (into < block.bytes) {
                        image.block_bytes(block)[into] = b;
                        break;
                    }
                    into -= block.bytes;
                }
            }
            at = (at + 1) % (kDatabaseFileBytes - kDatabaseCommentLength);
        }
    }
    // A PBX reports, and a file holds, one of the three configurations only.
    image.set_word(image_offset::system_configuration, image.system_configuration() % 3);
}

bool selecting(FieldType type) {
    return type == FieldType::selecting || type == FieldType::selecting_unless_slave_only ||
           type == FieldType::selecting_unless_master_only;
}

// What a user could leave in the cells: texts from the field's characters, option numbers.
void type_into(FuzzInput& in, const ScreenDef& screen, TextCells& cells) {
    const int edits = in.byte() % 8;
    for (int i = 0; i < edits && !in.empty(); ++i) {
        const std::size_t index = in.pick(screen.fields.size());
        const FieldDef& field = screen.fields[index];
        if (field.type == FieldType::bracketed_entry || field.type == FieldType::plain_entry) {
            std::string text;
            for (const std::uint8_t b : in.bytes(field.width)) {
                const std::size_t choices = field.charset.size() + 1;
                const std::size_t c = b % choices;
                text += c == field.charset.size() ? ' ' : field.charset[c];
            }
            cells.set(index, text);
        } else if (selecting(field.type) && field.width > 0) {
            set_cell_index(cells[index], in.byte() % field.width);
        }
    }
}

// A store writes into the blocks of the screen's save list only: every other byte of the
// image, the work variables between the blocks too, is as it was.
void require_saved_blocks_only(const ScreenModule& module, const SystemDataImage& before,
                               const SystemDataImage& after) {
    auto expected = std::make_unique<SystemDataImage>(before);
    for (const BlockId id : module.blocks.save) {
        const DataBlock& block = SystemDataImage::block(id);
        const auto stored = after.block_bytes(block);
        std::copy(stored.begin(), stored.end(), expected->block_bytes(block).begin());
    }
    const auto a = expected->all_bytes();
    const auto b = after.all_bytes();
    require(std::equal(a.begin(), a.end(), b.begin(), b.end()));
}

// A refusal names a field of the page and says why.
void require_sound(const Refusal& refused, const ScreenModule& module) {
    require(refused.field >= 0 &&
            static_cast<std::size_t>(refused.field) < module.screen.fields.size());
    require(!reason_text(refused).empty());
}

// A number from `low` to `high`.
int number_in(FuzzInput& in, int low, int high) {
    return low + static_cast<int>(in.word() % static_cast<unsigned>(high - low + 1));
}

// F2 as the driver runs it: the cursor on a row of the page, a range the dialog allows, the
// page's check, the check of the targets, then store and copy; the page filled afresh.
void copy_page(FuzzInput& in, const ScreenModule& module, SystemDataImage& image, TextCells& cells,
               PageRef ref) {
    const CopyNumbers allowed =
        copy_range_numbers(module.copy.range.start_record, copy_range_units(module, image));
    require(allowed.minimum >= 1 && allowed.minimum <= allowed.maximum);
    const int row = static_cast<int>(in.pick(static_cast<std::size_t>(module.shape.lines)));
    const int first = number_in(in, allowed.minimum, allowed.maximum);
    const int last = number_in(in, first, allowed.maximum);
    const CopyRequest copy = copy_request(module, ref, row, first, last);
    if (const CheckResult refused = check_module_page(module, image, cells, ref)) {
        require_sound(*refused, module);
        return;
    }
    if (module.copy.check_targets != nullptr) {
        auto scratch = std::make_unique<SystemDataImage>(image);
        TextCells scratch_cells = cells;
        if (const CheckResult refused =
                module.copy.check_targets(image, *scratch, scratch_cells, copy)) {
            require_sound(*refused, module);
            return;
        }
    }
    const auto before = std::make_unique<SystemDataImage>(image);
    module.store_page(image, cells, ref);
    module.copy.lines(image, cells, copy);
    require_saved_blocks_only(module, *before, image);
    module.fill_page(image, cells, ref);
}

// F7: the page's check, then the store.
void store_page(const ScreenModule& module, SystemDataImage& image, TextCells& cells, PageRef ref) {
    if (const CheckResult refused = check_module_page(module, image, cells, ref)) {
        require_sound(*refused, module);
        return;
    }
    const auto before = std::make_unique<SystemDataImage>(image);
    module.store_page(image, cells, ref);
    require_saved_blocks_only(module, *before, image);
}

void run_page(FuzzInput& in, const ScreenModule& module, SystemDataImage& image, int page) {
    const PageRef ref = prepare_page(module, image, page);
    TextCells cells(module.screen);
    module.fill_page(image, cells, ref);
    type_into(in, module.screen, cells);
    if (module.copy.lines != nullptr && (in.byte() & 1) != 0)
        copy_page(in, module, image, cells, ref);
    else
        store_page(module, image, cells, ref);
}

}  // namespace
}  // namespace e7700::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace e7700;
    using namespace e7700::fuzz;
    FuzzInput in(data, size);
    const std::uint8_t base = in.byte() % 4;
    auto image =
        std::make_unique<SystemDataImage>(base == 3 ? numbered_site_image() : site_image());
    if (base == 1 || base == 2) {
        for (const DataBlock& block : kDataBlocks) {
            const auto bytes = image->block_bytes(block);
            std::fill(bytes.begin(), bytes.end(), base == 1 ? 0x00 : 0xFF);
        }
    }
    const auto modules = screen_modules();
    const ScreenModule& module = *modules[in.pick(modules.size())];
    const bool listed = in.byte() & 1;
    patch(in, *image);
    const PageRange pages = shown_pages(module, image->configuration());
    require(pages.first >= 0 && pages.last() < module.pages);
    for (int page = pages.first; page <= pages.last(); ++page) run_page(in, module, *image, page);
    if (listed) {
        const auto listing = work_directory() / "LISTING.DBA";
        std::filesystem::remove(listing);
        print_screen_pages(module, *image, {listing});
    }
    return 0;
}
