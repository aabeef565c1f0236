// Every programming screen module, in menu order, and the print steps of the ASCII listing in
// listing order. A new module adds its descriptor here and its print step to the listing.
#pragma once

#include <span>

#include "files/listing.h"
#include "screens/screen_module.h"

namespace e7700 {

// The modules in the order of the programming menus.
std::span<const ScreenModule* const> screen_modules();

// The module of screen `number`, or nullptr.
const ScreenModule* find_screen_module(int number);

// The print steps in listing order, for DiskFiles::listing.
ListingRegistry screen_listing();

}  // namespace e7700
