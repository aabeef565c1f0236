// SPDX-License-Identifier: MIT
// Music & Paging layout: the three settings right of their labels at column 32 (rows 6, 7 and
// 9), the pagers' numbers inside "EXT[    ]" (column 42) and their BGM switch at 52 on rows
// 12-15. Help page 32: item 1 hold music, 2 BGM, 3 pager tone, 4 pager numbers, 5 pager BGM.
// Administration & SMDR & MODEM layout: the modem's number inside "EXT[    ]" (column 26, row
// 4) and its type (22, row 6); the ports' settings under "Port-1" and "Port-2" (columns 38 and
// 50, rows 9-13); the SMDR settings right-aligned on column 53 (rows 16-19). Help page 33: item
// 1 modem number, 2 modem type, 3 the ports, 4 log out, 5 log in, 6 page length, 7 skip.
// DISA layout: the messages' numbers inside "EXT[    ]" (column 46, rows 4-5), the two modes
// at 42 (rows 7-8), the user codes at 43 and their classes of service at 54 (rows 10-13), the
// recording times at 50 (rows 15-18) and the dialing and talking modes at 49 (rows 20-21).
// Help page 34: item 1 message numbers, 2 security, 3 tone detect, 4 user codes, 5 recording
// times, 6 dialing mode, 7 talking mode.
#include "forms/tables/aux_ports.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

constexpr int kNumberWidth = aux_ports_layout::number_width;

template <int Screen>
constexpr field::Help help(int item) {
    return {Screen, item};
}

// A floating extension number inside the "EXT[    ]" of the layout.
template <int Screen>
constexpr FieldDef floating_number(int column, int row, int help_item) {
    return field::bracketed(column, row, kNumberWidth, charset::digits, prompt::numeric,
                            help<Screen>(help_item));
}

// A grid of `Lines` lines of two fields, all hidden until the table sets them.
template <int Lines>
constexpr std::array<FieldDef, Lines * aux_ports_layout::fields_per_line> hidden_grid() {
    std::array<FieldDef, Lines * aux_ports_layout::fields_per_line> f{};
    for (FieldDef& d : f) d = field::placeholder();
    return f;
}

// Music & Paging.
namespace music {
constexpr int S = screen_number::music_paging;

constexpr auto kFields = [] {
    auto f = hidden_grid<music_paging_layout::lines>();
    f[music_field(MusicField::hold_music)] =
        field::bracketed(48, 6, 1, charset::one_to_four_dash, prompt::numeric, help<S>(1));
    f[music_field(MusicField::bgm)] =
        field::bracketed(48, 7, 1, charset::one_to_four_dash, prompt::numeric, help<S>(2));
    f[music_field(MusicField::pager_tone)] = field::selecting(46, 9, options::off_on, help<S>(3));
    for (int p = 0; p < music_paging_layout::pagers; ++p) {
        f[static_cast<std::size_t>(pager_field(p, PagerColumn::number))] =
            floating_number<S>(42, 12 + p, 4);
        f[static_cast<std::size_t>(pager_field(p, PagerColumn::bgm))] =
            field::selecting(52, 12 + p, options::off_on, help<S>(5));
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
}  // namespace music

// Administration & SMDR & MODEM.
namespace admin {
constexpr int S = screen_number::administration_smdr_modem;

constexpr std::array<OptionList, 5> kPortOptions = {options::parity, options::line_end,
                                                    options::data_bits, options::stop_bits,
                                                    options::baud_rates};
// Port-1 is dashed on a slave-only system, Port-2 on a master-only one.
constexpr std::array<FieldType, administration_layout::ports> kPortTypes = {
    FieldType::selecting_unless_slave_only, FieldType::selecting_unless_master_only};
constexpr std::array<int, administration_layout::ports> kPortColumns = {38, 50};

constexpr auto kFields = [] {
    auto f = hidden_grid<administration_layout::lines>();
    f[admin_field(AdminField::modem_number)] = floating_number<S>(26, 4, 1);
    f[admin_field(AdminField::modem_type)] =
        field::selecting(22, 6, options::bell_ccitt, help<S>(2));
    for (int s = 0; s < static_cast<int>(kPortOptions.size()); ++s)
        for (int p = 0; p < administration_layout::ports; ++p)
            f[static_cast<std::size_t>(port_field(static_cast<PortSetting>(s), p))] =
                field::with_options(kPortTypes[static_cast<std::size_t>(p)],
                                    kPortColumns[static_cast<std::size_t>(p)], 9 + s,
                                    kPortOptions[static_cast<std::size_t>(s)], help<S>(3));
    f[admin_field(AdminField::duration_out)] =
        field::selecting(50, 16, options::all_toll_off, help<S>(4));
    f[admin_field(AdminField::duration_in)] =
        field::selecting(51, 17, options::off_on_right, help<S>(5));
    f[admin_field(AdminField::page_length)] =
        field::bracketed(51, 18, administration_layout::page_length_width, charset::digits,
                         prompt::numeric, help<S>(6));
    f[admin_field(AdminField::skip_perforation)] =
        field::bracketed(51, 19, administration_layout::page_length_width, charset::digits,
                         prompt::numeric, help<S>(7));
    return f;
}();

constexpr std::array kItems = {
    item::text(1, 1, "Administration & SMDR & MODEM"),
    item::text(6, 4, "MODEM EXT No.   EXT"),
    item::text(6, 6, "MODEM TYPE"),
    item::text(6, 8, "RS-232C Interface"),
    item::text(37, 8, "Port-1"),
    item::text(49, 8, "Port-2"),
    item::text(22, 9, "Parity"),
    item::text(22, 10, "NL Code"),
    item::text(22, 11, "Word Length"),
    item::text(22, 12, "Stop Bit"),
    item::text(22, 13, "Baud Rate"),
    item::text(6, 15, "SMDR"),
    item::text(22, 16, "Duration Log (Out Going)"),
    item::text(22, 17, "Duration Log (In Coming)"),
    item::text(22, 18, "Format-Page Length"),
    item::text(22, 19, "Format-Skip Perforation"),
    item::fields(),
};
}  // namespace admin

// DISA.
namespace disa {
constexpr int S = screen_number::disa;

constexpr auto kFields = [] {
    auto f = hidden_grid<disa_layout::lines>();
    f[disa_field(DisaField::ogm1_number)] = floating_number<S>(46, 4, 1);
    f[disa_field(DisaField::ogm2_number)] = floating_number<S>(46, 5, 1);
    f[disa_field(DisaField::security_mode)] =
        field::selecting(42, 7, options::non_trunk, help<S>(2));
    f[disa_field(DisaField::tone_detect)] =
        field::selecting(42, 8, options::disable_enable, help<S>(3));
    for (int u = 0; u < disa_layout::users; ++u) {
        f[static_cast<std::size_t>(user_field(u, UserColumn::code))] = field::bracketed(
            43, 10 + u, kNumberWidth, charset::digits, prompt::numeric, help<S>(4));
        f[static_cast<std::size_t>(user_field(u, UserColumn::cos))] =
            field::bracketed(54, 10 + u, 1, charset::one_to_eight, prompt::numeric, help<S>(4));
    }
    for (int m = 0; m < disa_layout::messages; ++m)
        f[static_cast<std::size_t>(recording_time_field(m))] =
            field::selecting(50, 15 + m, options::disa_seconds, help<S>(5));
    f[disa_field(DisaField::dialing_mode)] =
        field::selecting(49, 20, options::through_repeat, help<S>(6));
    f[disa_field(DisaField::talking_mode)] =
        field::selecting(49, 21, options::through_repeat, help<S>(7));
    return f;
}();

constexpr std::array kItems = {
    item::text(1, 1, "DISA"),
    item::text(20, 3, "EXT No."),
    item::text(22, 4, "OGM1 (DISA1)   =>   EXT"),
    item::text(22, 5, "OGM2 (DISA2)   =>   EXT"),
    item::text(20, 7, "Security Mode    =>"),
    item::text(20, 8, "Tone-Detect      =>"),
    item::text(20, 9, "User Code"),
    item::text(22, 10, "User-1     =>   Code"),
    item::text(50, 10, "COS"),
    item::text(22, 11, "User-2     =>   Code"),
    item::text(50, 11, "COS"),
    item::text(22, 12, "User-3     =>   Code"),
    item::text(50, 12, "COS"),
    item::text(22, 13, "User-4     =>   Code"),
    item::text(50, 13, "COS"),
    item::text(20, 14, "REC Time"),
    item::text(22, 15, "OGM1 (DISA1)           =>"),
    item::text(22, 16, "OGM2 (DISA2)           =>"),
    item::text(22, 17, "OGM3 (Timed Reminder)  =>"),
    item::text(22, 18, "OGM4                   =>"),
    item::text(20, 19, "Repeat"),
    item::text(22, 20, "Dialing Mode           =>"),
    item::text(22, 21, "Talking Mode           =>"),
    item::fields(),
};
}  // namespace disa

}  // namespace

constexpr ScreenDef music_paging_screen =
    field::screen(music_paging_shape, music::kItems, music::kFields);
constexpr ScreenDef administration_screen =
    field::screen(administration_shape, admin::kItems, admin::kFields);
constexpr ScreenDef disa_screen = field::screen(disa_shape, disa::kItems, disa::kFields);

}  // namespace e7700
