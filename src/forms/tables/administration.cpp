// SPDX-License-Identifier: MIT
// Administration & SMDR & MODEM layout: the modem's number inside "EXT[    ]" (column 26, row
// 4) and its type (22, row 6); the ports' settings under "Port-1" and "Port-2" (columns 38 and
// 50, rows 9-13); the SMDR settings right-aligned on column 53 (rows 16-19). Help page 33: item
// 1 modem number, 2 modem type, 3 the ports, 4 log out, 5 log in, 6 page length, 7 skip.
#include "forms/tables/administration.h"

#include <array>
#include <string_view>

#include "forms/tables/field_builders.h"
#include "forms/tables/option_lists.h"

namespace e7700 {
namespace {

namespace aux = aux_ports_layout;

constexpr int S = screen_number::administration_smdr_modem;

constexpr std::array<OptionList, 5> kPortOptions = {options::parity, options::line_end,
                                                    options::data_bits, options::stop_bits,
                                                    options::baud_rates};
// Port-1 is dashed on a slave-only system, Port-2 on a master-only one.
constexpr std::array<FieldType, administration_layout::ports> kPortTypes = {
    FieldType::selecting_unless_slave_only, FieldType::selecting_unless_master_only};
constexpr std::array<int, administration_layout::ports> kPortColumns = {38, 50};

constexpr auto kFields = [] {
    auto f = aux::hidden_grid<administration_layout::lines>();
    f[admin_field(AdminField::modem_number)] = aux::floating_number<S>(26, 4, 1);
    f[admin_field(AdminField::modem_type)] =
        field::selecting(22, 6, options::bell_ccitt, aux::help<S>(2));
    for (int s = 0; s < static_cast<int>(kPortOptions.size()); ++s)
        for (int p = 0; p < administration_layout::ports; ++p)
            f[static_cast<std::size_t>(port_field(static_cast<PortSetting>(s), p))] =
                field::with_options(kPortTypes[static_cast<std::size_t>(p)],
                                    kPortColumns[static_cast<std::size_t>(p)], 9 + s,
                                    kPortOptions[static_cast<std::size_t>(s)], aux::help<S>(3));
    f[admin_field(AdminField::duration_out)] =
        field::selecting(50, 16, options::all_toll_off, aux::help<S>(4));
    f[admin_field(AdminField::duration_in)] =
        field::selecting(51, 17, options::off_on_right, aux::help<S>(5));
    f[admin_field(AdminField::page_length)] =
        field::bracketed(51, 18, administration_layout::page_length_width, charset::digits,
                         prompt::numeric, aux::help<S>(6));
    f[admin_field(AdminField::skip_perforation)] =
        field::bracketed(51, 19, administration_layout::page_length_width, charset::digits,
                         prompt::numeric, aux::help<S>(7));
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

}  // namespace

constexpr ScreenDef administration_screen = field::screen(administration_shape, kItems, kFields);

}  // namespace e7700
