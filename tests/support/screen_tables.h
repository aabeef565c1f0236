// SPDX-License-Identifier: MIT
// Every screen's table by its number: a programming screen's from the screens' registry, any
// other from the forms' directory. Tests that use it link e7700_screens.
#pragma once

#include "forms/screen_registry.h"
#include "screens/registry.h"

namespace e7700::testing {

inline const ScreenDef* find_table(int number) {
    if (const RegisteredScreen* s = find_registered_screen(number)) return &screen_table(*s);
    return find_screen(number);
}

}  // namespace e7700::testing
