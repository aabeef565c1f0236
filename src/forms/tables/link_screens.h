// SPDX-License-Identifier: MIT
// The screens of the PBX link: the ORVA Management transfer screens (39, 40), the two connect
// forms (42 RS-232C, 43 MODEM) and the Disconnect screen (44). The menus 38 and 41 are menu
// tables (menu_screens.h).
#pragma once

#include <cstddef>

#include "forms/screen_def.h"
#include "forms/screen_numbers.h"

namespace e7700 {

// Fields of the RS-232C Connect form, in cursor order.
namespace rs232c_field {
inline constexpr std::size_t port = 0, baud = 1, nl = 2, word_length = 3, parity = 4, stop_bits = 5,
                             password = 6;
inline constexpr std::size_t count = 7;
}  // namespace rs232c_field

// Fields of the MODEM Connect form, in cursor order; 8-10 are placeholders holding the modem
// line's fixed word length, parity and stop bit.
namespace modem_field {
inline constexpr std::size_t port = 0, interface = 1, org_con = 2, nl = 3, dial_mode = 4,
                             init_text = 5, dial_text = 6, password = 7;
inline constexpr std::size_t word_length = 8, parity = 9, stop_bits = 10;
inline constexpr std::size_t count = 11;
}  // namespace modem_field

inline constexpr int kPasswordWidth = 7;
inline constexpr int kModemTextWidth = 30;
inline constexpr int kRs232cCellStride = 8;
inline constexpr int kModemCellStride = 31;

extern const ScreenDef system_data_save_screen_def;
extern const ScreenDef system_data_load_screen_def;
extern const ScreenDef rs232c_connect_screen_def;
extern const ScreenDef modem_connect_screen_def;
extern const ScreenDef disconnect_screen_def;

}  // namespace e7700
