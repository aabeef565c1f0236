// SPDX-License-Identifier: MIT
#include "cli/differences.h"

#include <algorithm>
#include <cstdio>

#include "cli/database_input.h"
#include "screens/registry.h"

namespace e7700::ctl {
namespace {

// The texts of every field of the pages, in order.
std::vector<std::string> field_texts(const ScreenModule& module, SystemDataImage& image,
                                     PageRange pages) {
    std::vector<std::string> texts;
    for_each_field(module, image, pages,
                   [&](const FieldPlace&, const std::string& text) { texts.push_back(text); });
    return texts;
}

// Compares the fields of one screen. The old image's texts are collected first, then the new image
// is walked and its nth field is compared with the nth old text. That pairing holds only because
// both walks use the same module and the same page range, which is worked out from both
// configurations.
void add_field_differences(const ScreenModule& module, SystemDataImage& old_image,
                           SystemDataImage& new_image, std::vector<FieldDifference>& out) {
    const PageRange pages =
        shown_pages(module, old_image.configuration(), new_image.configuration());
    const std::vector<std::string> old_texts = field_texts(module, old_image, pages);
    std::size_t i = 0;
    for_each_field(module, new_image, pages, [&](const FieldPlace& place, const std::string& text) {
        // The bound keeps the index inside the old texts should the new walk visit more fields.
        if (i < old_texts.size() && old_texts[i] != text)
            out.push_back({place, old_texts[i], text});
        // Counts every field, equal or not; skipping one would pair all later fields with the
        // wrong text.
        ++i;
    });
}

// Whether the screen writes this block when it saves, which is how a raw data block is tied to the
// screens that edit it.
bool saves_block(const ScreenModule& module, int id) {
    const auto save = module.blocks.save;
    return std::find(save.begin(), save.end(), id) != save.end();
}

std::size_t differing_bytes(const SystemDataImage& a, const SystemDataImage& b,
                            const DataBlock& block) {
    const auto x = a.block_bytes(block), y = b.block_bytes(block);
    std::size_t n = 0;
    // The loop is bounded by the first image's block and indexes both, so the two must have the
    // same size; both are taken through the same DataBlock.
    for (std::size_t i = 0; i < x.size(); ++i) n += x[i] != y[i] ? 1 : 0;
    return n;
}

std::string block_line(const BlockDifference& b) {
    return "block " + block_name(b.block_id) + ": " + std::to_string(b.bytes) +
           (b.bytes == 1 ? " byte differs " : " bytes differ ") +
           (b.edited_by_a_screen ? "in data the screens do not show"
                                 : "(no screen shows this block yet)");
}

}  // namespace

// Works in two passes. The screens come first and give differences with names; then the raw blocks
// are compared, to catch changed bytes that no field difference accounts for. The second pass
// needs the list of screens built by the first.
Differences find_differences(SystemDataImage& old_image, SystemDataImage& new_image) {
    Differences d;
    if (old_image.system_configuration() != new_image.system_configuration())
        d.configuration = {old_image.system_configuration(), new_image.system_configuration()};
    std::vector<const ScreenModule*> showing;  // modules that found a difference
    for (const ScreenModule* m : screen_modules()) {
        const std::size_t before = d.fields.size();
        add_field_differences(*m, old_image, new_image, d.fields);
        // The field list grew, so this screen has reported at least one difference.
        if (d.fields.size() != before) showing.push_back(m);
    }
    for (const DataBlock& block : kDataBlocks) {
        const std::size_t bytes = differing_bytes(old_image, new_image, block);
        // An unchanged block needs no search through the screens.
        if (bytes == 0) continue;
        bool edited = false, shown = false;
        for (const ScreenModule* m : screen_modules()) {
            if (!saves_block(*m, block.id)) continue;
            edited = true;
            // One screen that saves the block and has reported something is enough. If two screens
            // save it and only the second found a changed field, shown still becomes true.
            shown = shown || std::find(showing.begin(), showing.end(), m) != showing.end();
        }
        // A block gets an entry only when no screen that saves it reported a field. With 3 changed
        // bytes, and a saving screen whose fields all read the same, the entry is 3 bytes with
        // edited true; if no screen saves the block, edited is false.
        if (!shown) d.blocks.push_back({block.id, bytes, edited});
    }
    return d;
}

std::string block_name(int id) {
    char text[8];
    // At least two hexadecimal digits, so id 10 becomes 0x0A.
    std::snprintf(text, sizeof text, "0x%02X", id);
    return text;
}

std::vector<std::string> difference_lines(const Differences& d, bool hide_password) {
    std::vector<std::string> lines;
    if (d.configuration)
        lines.push_back("configuration: " + configuration_text(d.configuration->first) + " -> " +
                        configuration_text(d.configuration->second));
    for (const FieldDifference& f : d.fields)
        lines.push_back(full_name(f.place) + ": " +
                        printed_text(f.place, f.old_text, hide_password) + " -> " +
                        printed_text(f.place, f.new_text, hide_password));
    for (const BlockDifference& b : d.blocks) lines.push_back(block_line(b));
    return lines;
}

// Adds its keys to the caller's document and leaves the others there alone. "fields" and "blocks"
// are present even when empty.
void add_differences_json(nlohmann::json& document, const Differences& d, bool hide_password) {
    nlohmann::json fields = nlohmann::json::array();
    for (const FieldDifference& f : d.fields) {
        const ShownName name = field_name(f.place);
        fields.push_back({{"screen", screen_title(*f.place.module)},
                          {"screen_number", f.place.module->screen.number},
                          {"page", f.place.page + 1},
                          {"object", name.object},
                          {"setting", name.setting},
                          {"old", printed_text(f.place, f.old_text, hide_password)},
                          {"new", printed_text(f.place, f.new_text, hide_password)}});
    }
    nlohmann::json blocks = nlohmann::json::array();
    for (const BlockDifference& b : d.blocks)
        blocks.push_back({{"block", block_name(b.block_id)},
                          {"bytes", b.bytes},
                          {"edited_by_a_screen", b.edited_by_a_screen}});
    document["fields"] = fields;
    document["blocks"] = blocks;
    // The key is left out when both files have the same configuration. The values are the raw
    // numbers, not the wording of the text output.
    if (d.configuration)
        document["configuration"] = {{"old", d.configuration->first},
                                     {"new", d.configuration->second}};
}

}  // namespace e7700::ctl
