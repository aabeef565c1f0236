// SPDX-License-Identifier: MIT
// Music & Paging (32), Aux. Ports menu item 1.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_numbers.h"
#include "forms/tables/aux_port_pages.h"

namespace e7700 {

// Music & Paging: the hold music, the background music and the pager tone, then a line per
// external pager (its number, its background music).
namespace music_paging_layout {
inline constexpr int lines = 7;
inline constexpr int pagers = 4;
}  // namespace music_paging_layout

inline constexpr ScreenShape music_paging_shape = {
    .number = screen_number::music_paging,
    .key_set = key_set_id::form,
    .cell_stride = aux_ports_layout::cell_stride,
    .lines = music_paging_layout::lines,
    .fields_per_line = aux_ports_layout::fields_per_line,
};

enum class MusicField {
    hold_music = 0,
    bgm = 2,
    pager_tone = 4,
};
enum class PagerColumn { number = 0, bgm = 1 };

constexpr int music_field(MusicField f) {
    return static_cast<int>(f);
}
// Ex-Pager1 .. Ex-Pager4 is pager 0 .. 3.
constexpr int pager_field(int pager, PagerColumn column) {
    return (3 + pager) * aux_ports_layout::fields_per_line + static_cast<int>(column);
}

extern const ScreenDef music_paging_screen;

}  // namespace e7700
