// SPDX-License-Identifier: MIT
// DISA (34), Aux. Ports menu item 3.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_numbers.h"
#include "forms/tables/aux_port_pages.h"

namespace e7700 {

// DISA: the numbers of the two outgoing messages, the security and tone-detect modes, the
// four user codes with their classes of service, the recording times of the four messages and
// the dialing and talking modes.
namespace disa_layout {
inline constexpr int lines = 14;
inline constexpr int users = 4;
inline constexpr int messages = 4;  // OGM1-OGM4 of the recording times
}  // namespace disa_layout

inline constexpr ScreenShape disa_shape = {
    .number = screen_number::disa,
    .key_set = key_set_id::form,
    .cell_stride = aux_ports_layout::cell_stride,
    .lines = disa_layout::lines,
    .fields_per_line = aux_ports_layout::fields_per_line,
};

enum class DisaField {
    ogm1_number = 0,
    ogm2_number = 2,
    security_mode = 4,
    tone_detect = 6,
    dialing_mode = 24,
    talking_mode = 26,
};
enum class UserColumn { code = 0, cos = 1 };

constexpr int disa_field(DisaField f) {
    return static_cast<int>(f);
}
// User-1 .. User-4 is user 0 .. 3.
constexpr int user_field(int user, UserColumn column) {
    return (4 + user) * aux_ports_layout::fields_per_line + static_cast<int>(column);
}
// OGM1 .. OGM4 is message 0 .. 3.
constexpr int recording_time_field(int message) {
    return (8 + message) * aux_ports_layout::fields_per_line;
}

extern const ScreenDef disa_screen;

}  // namespace e7700
