// SPDX-License-Identifier: MIT
#include "forms/screen_registry.h"

#include <array>

#include "forms/tables/disk_files.h"
#include "forms/tables/engineering.h"
#include "forms/tables/link_screens.h"
#include "forms/tables/menu_screens.h"
#include "forms/tables/test_mode.h"

namespace e7700 {
namespace {

// The programming screens' tables are their modules' (screens/registry.h).
constexpr const ScreenDef* kScreens[] = {
    &main_menu_screen,
    &programming_menu_screen,
    &line_menu_screen,
    &station_menu_screen,
    &system_menu_screen,
    &toll_restriction_menu_screen,
    &ars_menu_screen,
    &aux_ports_menu_screen,
    &management_menu_screen,
    &connect_menu_screen,
    &other_function_menu_screen,
    &option_menu_screen,
    &test_menu_screen,
    &disk_files_screen,
    // the PBX link
    &system_data_save_screen_def,
    &system_data_load_screen_def,
    &rs232c_connect_screen_def,
    &modem_connect_screen_def,
    &disconnect_screen_def,
    // the engineering tools
    &memory_read_write_screen,
    &memory_monitor_screen,
    &address_setting_screen,
    &tsw_resource_screen,
    &c_level_tsw_screen,
    &major_alarm_screen,
    &minor_alarm_screen,
    &db_error_npr_screen,
    // the test mode
    &test_entry_screen,
    &system_selection_screen,
    &dtmf_test_screen,
    &ext_card_test_screen,
    &co_card_test_screen,
    &disa_test_screen,
    &dph_rmt_conf_test_screen,
    &caller_id_test_screen,
    &sic_test_screen,
    &pt_test_screen,
};

}  // namespace

// Looks a screen up by scanning a constant array of pointers to the screen tables and comparing
// each table's own number. Position in the array means nothing: the station menu is the fourth
// entry but has number 5. A table can be found only once its address is listed there, and if two
// shared a number the first would win. The result points at static data, so the caller never frees
// it.
const ScreenDef* find_screen(int number) {
    for (const ScreenDef* s : kScreens)
        if (s->number == number) return s;
    // Also reached for negative numbers and those above 255, which no uint8_t number can equal.
    return nullptr;
}

}  // namespace e7700
