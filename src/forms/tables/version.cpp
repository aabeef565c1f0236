// SPDX-License-Identifier: MIT
// Version layout: "Master = [" and "Slave  = [" at column 25 of rows 12 and 14, each closed by
// "]" at 51, with the unit's text at 35; the texts are shown, never entered. Help page 23 item
// 1.
#include "forms/tables/version.h"

#include <array>

#include "forms/tables/field_builders.h"

namespace e7700 {
namespace {

constexpr field::Help kVersionHelp{screen_number::version, 1};

constexpr FieldDef version_text(int row) {
    return field::plain(35, row, version_layout::text_width, {}, {}, kVersionHelp);
}

constexpr std::array<FieldDef, 2> kVersionFields = {version_text(12), version_text(14)};

constexpr std::array kVersionItems = {
    item::text(1, 1, "Version"),      item::text(25, 12, "Master = ["), item::text(51, 12, "]"),
    item::text(25, 14, "Slave  = ["), item::text(51, 14, "]"),          item::fields(),
};

}  // namespace

// The cells start empty: the screen fills them from the PBX before it is shown.
constexpr ScreenDef version_screen =
    field::screen(version_shape.number, kVersionItems, kVersionFields, version_shape.key_set,
                  version_shape.cell_stride);

}  // namespace e7700
