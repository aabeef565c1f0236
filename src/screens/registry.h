// SPDX-License-Identifier: MIT
// Every programming screen, in menu order: the one list from which the programming menus, the
// ASCII listing and the help checks are derived. Each screen is registered with its module or
// its direct screen (one line in registry.cpp).
#pragma once

#include <span>

#include "files/listing.h"
#include "screens/direct_screen.h"
#include "screens/screen_context.h"
#include "screens/screen_module.h"

namespace e7700 {

// The programming menus, in the order of the menu tree: the Line, Station, System, Toll
// Restriction, ARS and Aux. Ports menus, then the screens of the System Data Programming Main
// Menu itself (items 7 and 8).
enum class ProgrammingMenu { line, station, system, toll_restriction, ars, aux_ports, main };

// Whether a screen has pages in the ASCII listing.
enum class Listed { no, yes };

// What a menu item needs before it opens its screen.
enum class Needs { nothing, interactive };  // interactive: "Cannot use in BATCH" otherwise

// The screen as a menu opens it.
using OpenScreen = ScreenResult (*)(ScreenContext& context);

// What a registered screen is: a module of the pattern, or a direct screen. (A kind of its own,
// because the compiler cannot compare the addresses of the modules and their generated steps
// while it checks the registry.)
enum class ScreenKind { module, direct };

struct RegisteredScreen {
    ProgrammingMenu menu;
    Listed listed;
    Needs needs;
    ScreenKind kind;
    const ScreenModule* module;  // set for a module
    OpenScreen open;
    PrintStep print;             // set when listed
    ListedPageCount pages;       // set when listed
    const DirectScreen* direct;  // set for a direct screen

    constexpr bool prints() const { return listed == Listed::yes; }
    // The screen's number, from its shape. (Not a constant: the registry sees the modules only
    // through their declarations.)
    int number() const;
};

template <const ScreenModule& Module>
ScreenResult open_module(ScreenContext& context) {
    return run_screen(context, Module);
}

// A screen of the pattern.
template <const ScreenModule& Module>
constexpr RegisteredScreen module_screen(ProgrammingMenu menu, Listed listed = Listed::yes) {
    return {menu,
            listed,
            Needs::nothing,
            ScreenKind::module,
            &Module,
            &open_module<Module>,
            listed == Listed::yes ? &print_step<Module> : nullptr,
            listed == Listed::yes ? &listed_pages<Module> : nullptr,
            nullptr};
}

template <const DirectScreen& Screen>
ScreenResult open_direct(ScreenContext& context) {
    return run_direct_screen(context, Screen);
}

// A direct screen: it needs a connected PBX and has nothing to list.
template <const DirectScreen& Screen>
constexpr RegisteredScreen direct_screen_entry(ProgrammingMenu menu) {
    return {menu,
            Listed::no,
            Needs::interactive,
            ScreenKind::direct,
            nullptr,
            &open_direct<Screen>,
            nullptr,
            nullptr,
            &Screen};
}

// The table of a screen and the names of its fields.
const ScreenDef& screen_table(const RegisteredScreen& screen);
std::span<const FieldName> field_names(const RegisteredScreen& screen);

// Every programming screen in menu order.
std::span<const RegisteredScreen> registered_screens();

// The screen modules in menu order.
std::span<const ScreenModule* const> screen_modules();

// The screens of one menu, in its item order (item k is element k - 1).
std::span<const RegisteredScreen> screens_of(ProgrammingMenu menu);

// The registered screen of `number`, or nullptr.
const RegisteredScreen* find_registered_screen(int number);

// The print steps of the listed screens in listing order, for DiskFiles::listing.
ListingRegistry screen_listing();

}  // namespace e7700
