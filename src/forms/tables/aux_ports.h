// SPDX-License-Identifier: MIT
// The three screens of the Aux. Ports menu: Music & Paging (32), Administration & SMDR & MODEM
// (33) and DISA (34). Each is a grid of two fields a line; a line that holds one setting has a
// hidden field beside it.
#pragma once

#include "forms/key_sets.h"
#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

namespace aux_ports_layout {
inline constexpr int fields_per_line = 2;
inline constexpr int cell_stride = 5;
inline constexpr int number_width = 4;  // floating extension numbers, DISA user codes
}  // namespace aux_ports_layout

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

extern const ScreenDef music_paging_screen;
extern const ScreenDef administration_screen;
extern const ScreenDef disa_screen;

}  // namespace e7700
