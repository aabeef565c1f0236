// SPDX-License-Identifier: MIT
// DISA layout: the messages' numbers inside "EXT[    ]" (column 46, rows 4-5), the two modes
// at 42 (rows 7-8), the user codes at 43 and their classes of service at 54 (rows 10-13), the
// recording times at 50 (rows 15-18) and the dialing and talking modes at 49 (rows 20-21).
// Help page 34: item 1 message numbers, 2 security, 3 tone detect, 4 user codes, 5 recording
// times, 6 dialing mode, 7 talking mode.
#include "forms/tables/disa.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace aux = aux_ports_layout;

constexpr int S = screen_number::disa;

constexpr auto kFields = [] {
    auto f = aux::hidden_grid<disa_layout::lines>();
    f[disa_field(DisaField::ogm1_number)] = aux::floating_number<S>(46, 4, 1);
    f[disa_field(DisaField::ogm2_number)] = aux::floating_number<S>(46, 5, 1);
    f[disa_field(DisaField::security_mode)] =
        field::selecting(42, 7, options::non_trunk, aux::help<S>(2));
    f[disa_field(DisaField::tone_detect)] =
        field::selecting(42, 8, options::disable_enable, aux::help<S>(3));
    for (int u = 0; u < disa_layout::users; ++u) {
        f[static_cast<std::size_t>(user_field(u, UserColumn::code))] = field::bracketed(
            43, 10 + u, aux::number_width, charset::digits, prompt::numeric, aux::help<S>(4));
        f[static_cast<std::size_t>(user_field(u, UserColumn::cos))] = field::bracketed(
            54, 10 + u, 1, charset::one_to_eight, prompt::numeric, aux::help<S>(4));
    }
    for (int m = 0; m < disa_layout::messages; ++m)
        f[static_cast<std::size_t>(recording_time_field(m))] =
            field::selecting(50, 15 + m, options::disa_seconds, aux::help<S>(5));
    f[disa_field(DisaField::dialing_mode)] =
        field::selecting(49, 20, options::through_repeat, aux::help<S>(6));
    f[disa_field(DisaField::talking_mode)] =
        field::selecting(49, 21, options::through_repeat, aux::help<S>(7));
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

}  // namespace

constexpr ScreenDef disa_screen = field::screen(disa_shape, kItems, kFields);

}  // namespace e7700
