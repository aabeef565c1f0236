// SPDX-License-Identifier: MIT
// What differs between two sets of system data, in the words of the screens: each field that
// a registered screen shows differently, and the data blocks whose bytes differ where no
// registered screen shows the difference (a block no screen edits yet, or bits no field
// shows), so that "no differences" always means the same data.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/screen_fields.h"
#include "sysdata/image.h"

namespace e7700::ctl {

struct FieldDifference {
    FieldPlace place;
    std::string old_text;
    std::string new_text;
};

struct BlockDifference {
    int block_id;
    std::size_t bytes;        // bytes that differ
    bool edited_by_a_screen;  // a registered screen saves this block, yet shows no difference
};

struct Differences {
    std::optional<std::pair<std::uint16_t, std::uint16_t>> configuration;  // old, new
    std::vector<FieldDifference> fields;
    std::vector<BlockDifference> blocks;

    bool empty() const { return !configuration && fields.empty() && blocks.empty(); }
};

// The images' current_unit words are as before afterwards.
Differences find_differences(SystemDataImage& old_image, SystemDataImage& new_image);

// A block's id as the lines write it: "0x05".
std::string block_name(int id);

// One line a difference, configuration first: "configuration: master unit only -> master and
// slave units", "CO Line Setting, CO line 5, DIAL: D -> P", "block 0x05: 12 bytes differ (no
// screen shows this block yet)". The system password as kHiddenPassword when `hide_password`.
std::vector<std::string> difference_lines(const Differences& d, bool hide_password = false);

// The same for JSON: "fields" (screen, screen_number, page, object, setting, old, new),
// "blocks" (block, bytes, edited_by_a_screen) and, when it differs, "configuration" (old, new)
// are added to `document`.
void add_differences_json(nlohmann::json& document, const Differences& d, bool hide_password);

}  // namespace e7700::ctl
