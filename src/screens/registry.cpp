// SPDX-License-Identifier: MIT
#include "screens/registry.h"

#include <algorithm>
#include <array>

#include "screens/line_station/co_line_groups.h"
#include "screens/line_station/co_line_setting.h"
#include "screens/line_station/dss_consoles.h"
#include "screens/line_station/flexible_keys_1.h"
#include "screens/line_station/flexible_keys_2.h"
#include "screens/line_station/station_setting_1.h"
#include "screens/line_station/station_setting_2.h"
#include "screens/line_station/station_setting_3.h"
#include "screens/system/absent_message.h"
#include "screens/system/account_code.h"
#include "screens/system/additional_function.h"
#include "screens/system/administration.h"
#include "screens/system/ars_leading_digit.h"
#include "screens/system/ars_mode_time_modify.h"
#include "screens/system/ars_routing_plan.h"
#include "screens/system/caller_id.h"
#include "screens/system/class_of_service.h"
#include "screens/system/day_night.h"
#include "screens/system/disa.h"
#include "screens/system/flexible_numbering.h"
#include "screens/system/miscellaneous.h"
#include "screens/system/music_paging.h"
#include "screens/system/speed_dial.h"
#include "screens/system/system_time.h"
#include "screens/system/timer.h"
#include "screens/system/trs_deny.h"
#include "screens/system/trs_exception.h"
#include "screens/system/version.h"
#include "screens/system/voice_mail.h"

namespace e7700 {
namespace {

using M = ProgrammingMenu;

// The programming screens in menu order.
constexpr std::array kRegistry = {
    // Line Menu
    module_screen<co_line_setting_module>(M::line),
    module_screen<co_line_groups_module>(M::line),
    // Station Menu
    module_screen<station_setting_1_module>(M::station),
    module_screen<station_setting_2_module>(M::station),
    module_screen<station_setting_3_module>(M::station),
    module_screen<flexible_keys_1_module>(M::station),
    module_screen<flexible_keys_2_module>(M::station),
    module_screen<dss_consoles_module>(M::station),
    // System Menu
    module_screen<day_night_module>(M::system),
    module_screen<class_of_service_module>(M::system),
    module_screen<speed_dial_module>(M::system),
    module_screen<absent_message_module>(M::system),
    module_screen<flexible_numbering_module>(M::system),
    module_screen<account_code_module>(M::system),
    module_screen<timer_module>(M::system),
    module_screen<voice_mail_module>(M::system),
    module_screen<miscellaneous_module>(M::system),
    direct_screen_entry<system_time_direct_screen>(M::system),
    direct_screen_entry<version_direct_screen>(M::system),
    // Toll Restriction Menu
    module_screen<trs_deny_module>(M::toll_restriction),
    module_screen<trs_exception_module>(M::toll_restriction),
    // ARS Menu
    module_screen<ars_mode_time_modify_module>(M::ars),
    module_screen<ars_routing_plan_module>(M::ars),
    module_screen<ars_leading_digit_module>(M::ars),
    // Aux. Ports Menu
    module_screen<music_paging_module>(M::aux_ports),
    module_screen<administration_module>(M::aux_ports),
    module_screen<disa_module>(M::aux_ports),
    // System Data Programming Main Menu
    module_screen<additional_function_module>(M::main),
    module_screen<caller_id_module>(M::main),
};

// Menu order is the order of the menu tree (within a menu, the screens' numbers: a test holds
// them to it, as the numbers come from the modules' shapes).
constexpr bool in_menu_order() {
    // Each entry is compared with the one before it, by the declaration order of the
    // ProgrammingMenu enumerators. Equal neighbours pass, so a menu may hold several screens, but
    // reordering the enum without moving the entries here stops the build.
    for (std::size_t i = 1; i < kRegistry.size(); ++i)
        if (kRegistry[i].menu < kRegistry[i - 1].menu) return false;
    return true;
}
// screens_of relies on this too: it returns one contiguous run, so an entry placed outside its
// menu's group would be cut off from that menu.
static_assert(in_menu_order(), "the registry follows the menu tree");

// The screens that talk to a connected PBX (the direct screens) have no data to list.
constexpr bool interactive_screens_unlisted() {
    for (const RegisteredScreen& s : kRegistry) {
        // Together the two tests form a chain: a direct screen must be interactive, and an
        // interactive screen must be unlisted, so no direct screen can reach kListing.
        if (s.needs == Needs::interactive && s.listed == Listed::yes) return false;
        if (s.kind == ScreenKind::direct && s.needs != Needs::interactive) return false;
    }
    return true;
}
static_assert(interactive_screens_unlisted(), "System Time and Version are not listed");

// Evaluated at compile time because the result is the array size of kListing. It has to count by
// the same condition that fills the array, or entries would be left empty or the index would run
// past the end.
constexpr std::size_t count_printing() {
    return static_cast<std::size_t>(std::count_if(
        kRegistry.begin(), kRegistry.end(), [](const RegisteredScreen& s) { return s.prints(); }));
}

// The listing: the screens that print, in registry order.
constexpr auto kListing = [] {
    std::array<ListedScreen, count_printing()> listing{};
    std::size_t next = 0;
    // prints() guarantees both pointers here, since module_screen sets print and pages exactly
    // when the screen is listed. The skipped direct screens shift later positions: trs_deny_module
    // is element 19 of kRegistry but element 17 of the listing.
    for (const RegisteredScreen& s : kRegistry)
        if (s.prints()) listing[next++] = {s.print, s.pages};
    return listing;
}();

// Counts by kind and not by prints(), because module_screen also accepts Listed::no: such a module
// would be missing from the listing but still belong in kModules.
constexpr std::size_t count_modules() {
    return static_cast<std::size_t>(
        std::count_if(kRegistry.begin(), kRegistry.end(),
                      [](const RegisteredScreen& s) { return s.kind == ScreenKind::module; }));
}

constexpr auto kModules = [] {
    std::array<const ScreenModule*, count_modules()> modules{};
    std::size_t next = 0;
    for (const RegisteredScreen& s : kRegistry)
        if (s.kind == ScreenKind::module) modules[next++] = s.module;
    return modules;
}();

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const ScreenModule* const> screen_modules() {
    return kModules;
}

std::span<const RegisteredScreen> registered_screens() {
    return kRegistry;
}

std::span<const RegisteredScreen> screens_of(ProgrammingMenu menu) {
    // The first entry of the menu starts the run and the next entry of another menu ends it. For
    // M::system that gives elements 8 to 18, with `last` at 19; for M::main the run reaches the
    // end of the registry. A menu without entries yields an empty span, as both searches then stop
    // at the end.
    const auto first = std::find_if(kRegistry.begin(), kRegistry.end(),
                                    [menu](const RegisteredScreen& s) { return s.menu == menu; });
    const auto last = std::find_if(first, kRegistry.end(),
                                   [menu](const RegisteredScreen& s) { return s.menu != menu; });
    return {first, last};
}

// `kind` has to be tested before either pointer is followed, because the registration templates
// leave the pointer of the other kind null.
int RegisteredScreen::number() const {
    return kind == ScreenKind::module ? module->shape.number : direct->shape.number;
}

// A linear search in menu order, so if two screens had the same number the earlier one would be
// found. The pointer refers to the registry's own entry and must not be freed.
const RegisteredScreen* find_registered_screen(int number) {
    for (const RegisteredScreen& s : kRegistry)
        if (s.number() == number) return &s;
    return nullptr;
}

const ScreenDef& screen_table(const RegisteredScreen& screen) {
    return screen.kind == ScreenKind::module ? screen.module->screen : screen.direct->screen;
}

// The span can be empty: a module may leave field_names unset, and screen_module checks the count
// against the fields only when names are given. Check the size before indexing by field.
std::span<const FieldName> field_names(const RegisteredScreen& screen) {
    return screen.kind == ScreenKind::module ? screen.module->field_names
                                             : screen.direct->field_names;
}

// The order comes from kRegistry, so moving an entry there also moves its pages in the listing.
ListingRegistry screen_listing() {
    return kListing;
}

}  // namespace e7700
