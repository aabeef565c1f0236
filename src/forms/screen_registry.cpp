// SPDX-License-Identifier: MIT
#include "forms/screen_registry.h"

#include <array>

#include "forms/tables/additional_function.h"
#include "forms/tables/ars.h"
#include "forms/tables/aux_ports.h"
#include "forms/tables/caller_id.h"
#include "forms/tables/co_line_groups.h"
#include "forms/tables/disk_files.h"
#include "forms/tables/dss_consoles.h"
#include "forms/tables/engineering.h"
#include "forms/tables/flexible_keys_1.h"
#include "forms/tables/flexible_keys_2.h"
#include "forms/tables/line_station.h"
#include "forms/tables/link_screens.h"
#include "forms/tables/menu_screens.h"
#include "forms/tables/station_setting_1.h"
#include "forms/tables/station_setting_2.h"
#include "forms/tables/station_setting_3.h"
#include "forms/tables/system_absent_message.h"
#include "forms/tables/system_account_code.h"
#include "forms/tables/system_class_of_service.h"
#include "forms/tables/system_day_night.h"
#include "forms/tables/system_flexible_numbering.h"
#include "forms/tables/system_miscellaneous.h"
#include "forms/tables/system_speed_dial.h"
#include "forms/tables/system_time_version.h"
#include "forms/tables/system_timer.h"
#include "forms/tables/system_voice_mail.h"
#include "forms/tables/test_mode.h"
#include "forms/tables/toll_restriction.h"

namespace e7700 {
namespace {

// Each screen group's table file adds its screens here.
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
    &co_line_screen,
    &co_line_groups_screen,
    &station_setting_1_screen,
    &station_setting_2_screen,
    &station_setting_3_screen,
    &flexible_keys_1_screen,
    &flexible_keys_2_screen,
    &dss_screen,
    // the System menu
    &day_night_screen,
    &class_of_service_screen,
    &speed_dial_screen,
    &absent_message_screen,
    &flexible_numbering_screen,
    &account_code_screen,
    &timer_screen,
    &voice_mail_screen,
    &miscellaneous_screen,
    &system_time_screen,
    &version_screen,
    // the Toll Restriction and ARS menus
    &trs_deny_screen,
    &trs_exception_screen,
    &ars_mode_time_modify_screen,
    &ars_routing_plan_screen,
    &ars_leading_digit_screen,
    // the Aux. Ports menu, Additional Function and Caller ID
    &music_paging_screen,
    &administration_screen,
    &disa_screen,
    &additional_function_screen,
    &caller_id_screen,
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

const ScreenDef* find_screen(int number) {
    for (const ScreenDef* s : kScreens)
        if (s->number == number) return s;
    return nullptr;
}

}  // namespace e7700
