// SPDX-License-Identifier: MIT
// Music & Paging layout: the three settings right of their labels at column 32 (rows 6, 7 and
// 9), the pagers' numbers inside "EXT[    ]" (column 42) and their BGM switch at 52 on rows
// 12-15. Help page 32: item 1 hold music, 2 BGM, 3 pager tone, 4 pager numbers, 5 pager BGM.
#include "forms/tables/music_paging.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace aux = aux_ports_layout;

constexpr int S = screen_number::music_paging;

constexpr auto kFields = [] {
    auto f = aux::hidden_grid<music_paging_layout::lines>();
    f[music_field(MusicField::hold_music)] =
        field::bracketed(48, 6, 1, charset::one_to_four_dash, prompt::numeric, aux::help<S>(1));
    f[music_field(MusicField::bgm)] =
        field::bracketed(48, 7, 1, charset::one_to_four_dash, prompt::numeric, aux::help<S>(2));
    f[music_field(MusicField::pager_tone)] =
        field::selecting(46, 9, options::off_on, aux::help<S>(3));
    for (int p = 0; p < music_paging_layout::pagers; ++p) {
        f[static_cast<std::size_t>(pager_field(p, PagerColumn::number))] =
            aux::floating_number<S>(42, 12 + p, 4);
        f[static_cast<std::size_t>(pager_field(p, PagerColumn::bgm))] =
            field::selecting(52, 12 + p, options::off_on, aux::help<S>(5));
    }
    return f;
}();

constexpr std::array kItems = {
    item::text(1, 1, "Music & Paging"),
    item::text(32, 6, "Hold Music No."),
    item::text(32, 7, "BGM No."),
    item::text(32, 9, "Pager Tone"),
    item::text(39, 11, "EXT No."),
    item::text(52, 11, "BGM"),
    item::text(27, 12, "Ex-Pager1"),
    item::text(38, 12, "EXT"),
    item::text(27, 13, "Ex-Pager2"),
    item::text(38, 13, "EXT"),
    item::text(27, 14, "Ex-Pager3"),
    item::text(38, 14, "EXT"),
    item::text(27, 15, "Ex-Pager4"),
    item::text(38, 15, "EXT"),
    item::fields(),
};

}  // namespace

constexpr ScreenDef music_paging_screen = field::screen(music_paging_shape, kItems, kFields);

}  // namespace e7700
