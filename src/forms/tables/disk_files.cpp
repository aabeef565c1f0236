// SPDX-License-Identifier: MIT
// Disk File Management layout: "Directory" with its text on row 3, a box from (6, 4) to
// (73, 22) with a rule on row 6 and column rules at 21 and 58 above it, and the headings on
// row 5.
#include "forms/tables/disk_files.h"

#include <array>
#include <string_view>

#include "forms/key_sets.h"
#include "forms/tables/charsets.h"

namespace e7700 {
namespace {

constexpr FieldDef directory_field() {
    FieldDef f{};
    f.type = FieldType::bracketed_entry;
    f.entry_column = 31;
    f.entry_row = 3;
    f.width = kDirectoryWidth;
    f.charset = FILE_NAME_CHARS;
    f.prompt = prompt::alphanumeric;
    f.help_page = screen_number::disk_files;
    f.help_item = 1;
    return f;
}

constexpr std::array kDiskFields = {directory_field()};
// "A:\" and blanks to the width of the field.
constexpr std::array kDiskInitialCells = {std::string_view("A:\\                           ")};
static_assert(kDiskInitialCells[0].size() == kDirectoryWidth);

constexpr std::array kDiskItems = {
    item::text(1, 1, "Disk File Management"),
    item::text(20, 3, "Directory"),
    item::box(6, 4),
    item::corner(73, 22),
    item::hline(6, 6, 73),
    item::vline(21, 4, 6),
    item::vline(58, 4, 6),
    item::text(9, 5, "File Name"),
    item::text(36, 5, "Comment"),
    item::text(64, 5, "Date"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef disk_files_screen = {screen_number::disk_files,
                                         kDiskItems,
                                         kDiskFields,
                                         key_set_id::disk_files,
                                         key_sets[key_set_id::disk_files].strip,
                                         kDiskFilesCellStride,
                                         kDiskInitialCells};

}  // namespace e7700
