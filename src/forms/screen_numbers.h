// SPDX-License-Identifier: MIT
// The number of every screen, 0-65: the one list of them. A screen's table, its module, the
// menus and the help book all name screens by these.
#pragma once

namespace e7700::screen_number {

// Gives the screens plain int constants that can be passed straight to find_screen, which compares
// them with the number stored in each ScreenDef. That member is a uint8_t, so a number has to fit
// in 0 to 255. The ranges do not tell where a table is registered, because menus sit between the
// programming screens they lead to.
inline constexpr int main_menu = 0;
inline constexpr int programming_menu = 1;
inline constexpr int line_menu = 2;
// Has no entry in kScreens, unlike the menu numbered just before it, so find_screen answers
// nullptr for 3.
inline constexpr int co_line_setting = 3;
inline constexpr int co_line_groups = 4;
inline constexpr int station_menu = 5;
inline constexpr int station_setting_1 = 6;
inline constexpr int station_setting_2 = 7;
inline constexpr int station_setting_3 = 8;
inline constexpr int flexible_keys_1 = 9;
inline constexpr int flexible_keys_2 = 10;
inline constexpr int dss = 11;
inline constexpr int system_menu = 12;
inline constexpr int day_night = 13;
inline constexpr int class_of_service = 14;
inline constexpr int speed_dial = 15;
inline constexpr int absent_message = 16;
inline constexpr int flexible_numbering = 17;
inline constexpr int account_code = 18;
inline constexpr int timer = 19;
inline constexpr int voice_mail = 20;
inline constexpr int miscellaneous = 21;
inline constexpr int system_time = 22;
inline constexpr int version = 23;
inline constexpr int toll_restriction_menu = 24;
inline constexpr int trs_deny = 25;
inline constexpr int trs_exception = 26;
inline constexpr int ars_menu = 27;
inline constexpr int ars_mode_time_modify = 28;
inline constexpr int ars_routing_plan = 29;
inline constexpr int ars_leading_digit = 30;
inline constexpr int aux_ports_menu = 31;
inline constexpr int music_paging = 32;
inline constexpr int administration_smdr_modem = 33;
inline constexpr int disa = 34;
inline constexpr int additional_function = 35;
inline constexpr int caller_id = 36;
// Found through find_screen, while its neighbours 32 to 36 are programming screens whose tables
// come with their modules.
inline constexpr int disk_files = 37;
inline constexpr int management_menu = 38;
inline constexpr int system_data_save = 39;
inline constexpr int system_data_load = 40;
// Lies among the link screens 39, 40 and 42 to 44, but its table is listed with the menus.
inline constexpr int connect_menu = 41;
inline constexpr int rs232c_connect = 42;
inline constexpr int modem_connect = 43;
inline constexpr int disconnect = 44;
inline constexpr int other_function_menu = 45;
inline constexpr int memory_read_write = 46;
inline constexpr int memory_monitor = 47;
inline constexpr int option_menu = 48;
inline constexpr int address_setting = 49;
inline constexpr int tsw_resource = 50;  // 50-54: the dump pages, drawn without header
inline constexpr int c_level_tsw = 51;
inline constexpr int major_alarm = 52;
inline constexpr int minor_alarm = 53;
inline constexpr int db_error_npr = 54;
inline constexpr int test_entry = 55;
inline constexpr int system_selection = 56;
inline constexpr int test_menu = 57;
inline constexpr int dtmf_test = 58;
inline constexpr int ext_card_test = 59;
inline constexpr int co_card_test = 60;
// The one menu within the test mode's range of 55 to 65.
inline constexpr int disa_test = 61;
inline constexpr int dph_rmt_conf_test = 62;
inline constexpr int caller_id_test = 63;
inline constexpr int sic_test = 64;
// The highest number; kScreenCount is one more, 66, and has to grow with any screen added after
// this.
inline constexpr int pt_test = 65;

}  // namespace e7700::screen_number
