// SPDX-License-Identifier: MIT
// Administration & SMDR & MODEM (33), Aux. Ports menu item 2.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_numbers.h"
#include "forms/tables/aux_port_pages.h"

namespace e7700 {

// Administration & SMDR & MODEM: the modem's number and type, the five settings of the RS-232C
// ports (Port-1 the master unit's, Port-2 the slave unit's, side by side) and the four of
// SMDR.
namespace administration_layout {
inline constexpr int lines = 11;
inline constexpr int ports = 2;
inline constexpr int page_length_width = 2;
}  // namespace administration_layout

inline constexpr ScreenShape administration_shape = {
    .number = screen_number::administration_smdr_modem,
    .key_set = key_set_id::form,
    .cell_stride = aux_ports_layout::cell_stride,
    .lines = administration_layout::lines,
    .fields_per_line = aux_ports_layout::fields_per_line,
};

enum class AdminField {
    modem_number = 0,
    modem_type = 2,
    duration_out = 14,
    duration_in = 16,
    page_length = 18,
    skip_perforation = 20,
};
// The settings of a port, one line each in this order.
enum class PortSetting { parity = 0, line_end = 1, word_length = 2, stop_bits = 3, baud_rate = 4 };

constexpr int admin_field(AdminField f) {
    return static_cast<int>(f);
}
// Port 0 (Port-1, master) or 1 (Port-2, slave).
constexpr int port_field(PortSetting setting, int port) {
    return (2 + static_cast<int>(setting)) * aux_ports_layout::fields_per_line + port;
}

extern const ScreenDef administration_screen;

}  // namespace e7700
